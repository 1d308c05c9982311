/*
 * Shows one held task and turns its single action button into accept, hand in or go, depending on
 * the task's state at the tap. Requests go out through MessageMgr; TaskController applies the
 * reply and fires an event, and that event closes this dialog. After a hand-in the remaining steps
 * are chained as closures that hold ids and copies but not the dialog, because it is closed before
 * they run. Listeners are added on waking and removed on closing or destruction, with listening_
 * keeping the two in balance.
 */
#include "system/Town/TaskInteractiveDialog.h"

#include <utility>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/task.pb.h"
#include "client/task.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComController/JumpController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/StuffInfoArgs.h"
#include "system/CommonView/UIUnLockDialog.h"
#include "system/Data/GameData.h"
#include "system/Story/StoryController.h"
#include "system/Town/TaskController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"

namespace layer {

namespace {

using Trigger = Enum::TriggerMgr;

// True brings the NPC buttons back and false takes them away; OnAftOpen sends false, and the ways
// out of the dialog that stay with the NPC have to send true.
void NpcFunctions(bool shown) { TriggerMgr::Trigger(Trigger::NpcFunctions, {shown}); }

// The goal's text from the condition service; without a condition object
// for the id, none (with an error record), so the progress stands alone.
std::string ConditionText(const cfg_gen::task_row& row) {
    const ConditionController* conditions = ConditionController::Ins;
    // The id is checked before GetCond is called, so a config row naming an unknown condition
    // costs its text but not the rest of the refresh.
    if (!conditions || !conditions->Condition.contains(row.complete_condition())) {
        LogError("TaskInteractiveDialog.Refresh: no condition", row.complete_condition(), "for task", row.id());
        return {};
    }
    return conditions->GetCond(row.complete_condition())
        .Desc(row.complete_parm(), row.complete_parm2())
        .value_or(std::string());
}

// The completion story, its link and the NPC buttons back. The link's hook
// is set for a story of two rows or more, whose last row is still to come; a
// story of one row has played its last row already and none has none, so the
// link jumps at once rather than leave a hook that a later story would fire.
void StoryStep(std::int32_t taskId) {
    const cfg_gen::task_row* row = _cfg.get_task(taskId);
    if (!row) return;
    std::size_t rows = 0;
    if (!row->complete_story().empty()) {
        StoryController::Init(row->complete_story(), true);
        // Counted between Init and Continue, so rows is the story's length before its first step
        // is taken. It stays 0 for a task without a story.
        rows = StoryController::Sections.size();
        StoryController::Continue();
    }
    const std::int32_t link = row->story_link();
    // With link 12, a story of three rows sets the hook and jumps later, while a story of one row
    // or none jumps at the end of this function. With link 0 neither happens.
    const bool hook = link > 0 && rows >= 2;
    if (hook) {
        StoryController::AddBackwards(1, [link] {
            // The hook removes itself before jumping, so it fires once and is already gone if the
            // jump leads to another story.
            StoryController::DelBackwards(1);
            TaskInteractiveDialog::JumpTo(link);
        });
    }
    // Sent before a direct jump, because JumpTo fires the event that closes the NPC dialog.
    NpcFunctions(true);
    if (link > 0 && !hook) TaskInteractiveDialog::JumpTo(link);
}

// The unlock showcase when the row names both pictures and texts, then the
// story step; without them the story step at once.
void CompletionFollowUp(std::int32_t taskId) {
    const cfg_gen::task_row* row = _cfg.get_task(taskId);
    if (!row) {
        // Without a row there is no story step to restore the buttons, so it is done here.
        NpcFunctions(true);
        return;
    }
    // Holds the id alone; StoryStep looks the row up again when it runs, which may be after the
    // showcase.
    auto storyStep = [taskId] { StoryStep(taskId); };
    if (row->unlock_icon().empty() || row->unlock().empty()) {
        storyStep();
        return;
    }
    // The three fields are lists parted by a bar, so "a|b" gives two entries. The story step goes
    // along as the last argument, for the showcase to run.
    UIUnLockDialog::Args args{split(row->unlock_icon(), '|'), split(row->unlock(), '|'), split(row->icon_scale(), '|'),
                              storyStep};
    if (UIManager::Ins) UIManager::Ins->OpenDialog<UIUnLockDialog>(ViewArgs::Of(std::move(args)));
}

}  // namespace

void TaskInteractiveDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_back", btn_back);
    b.Element("btn_interactive", btn_interactive);
    b.Element("text_interactive", text_interactive);
    b.Element("text_condition", text_condition);
    b.Element("text_gold", text_gold);
    b.Element("text_exp", text_exp);
    b.Node("group_items", group_items);
}

void TaskInteractiveDialog::Listen(bool add) {
    // Makes repeated calls harmless: a normal close calls Listen(false) from OnPreClose, and a
    // later OnDestroy then returns here instead of unregistering twice.
    if (add == listening_) return;
    listening_ = add;
    using T = TaskController;
    if (add) {
        MessageMgr::Register(Enum::Opcode::G2C_TaskAccept, MessageMgr::Handler<&T::TaskAcceptCB>());
        MessageMgr::Register(Enum::Opcode::G2C_TaskAccomplish, MessageMgr::Handler<&T::TaskAccomplishCB>());
        TriggerMgr::AddTrigger(Trigger::OnTaskAccept, TriggerMgr::Callback::Bind<&TaskInteractiveDialog::OnTaskAccept>(this));
        TriggerMgr::AddTrigger(Trigger::OnTaskAccomplish,
                               TriggerMgr::Callback::Bind<&TaskInteractiveDialog::OnTaskAccomplish>(this));
        return;
    }
    // The same handlers as in the registration have to be named here. Once they are gone, replies
    // fall to the late handlers of TaskController.
    MessageMgr::Unregister(Enum::Opcode::G2C_TaskAccept, MessageMgr::Handler<&T::TaskAcceptCB>());
    MessageMgr::Unregister(Enum::Opcode::G2C_TaskAccomplish, MessageMgr::Handler<&T::TaskAccomplishCB>());
    // Drops both triggers at once, since both were bound to this dialog.
    TriggerMgr::RemoveTriggerByTarget(this);
}

void TaskInteractiveDialog::Awake() {
    UIDialog::Awake();
    Listen(true);
    // Emptied first because waking can happen again on the same instance, and the children would
    // otherwise be listed twice.
    cards.clear();
    if (Tavu::Transform* group = group_items.get())
        for (int i = 0; i < group->childCount(); ++i) cards.push_back(group->GetChild(i)->gameObject()->SelfRef());
    // Neither is wrapped: both act during the open clip too.
    if (btn_back) btn_back->OnClick([this](Tavu::UIEventListener*) { OnBack(); });
    if (btn_interactive) btn_interactive->OnClick([this](Tavu::UIEventListener*) { OnInteractive(); });
}

void TaskInteractiveDialog::OnShowView(const ViewArgs& args) {
    // A show without arguments keeps the former TaskId, so the dialog refreshes the same task.
    if (const Args* a = args.As<Args>()) TaskId = a->taskId;
    Refresh();
}

// Waits until the dialog has opened; OnBack and OnTaskAccept send the opposite, and after a
// hand-in the completion chain does.
void TaskInteractiveDialog::OnAftOpen() { NpcFunctions(false); }

void TaskInteractiveDialog::OnPreClose() { Listen(false); }

// Destroyed without a close (the NPC dialog's scene left under it): its
// registrations go too, so no later reply reaches a dialog that is gone.
void TaskInteractiveDialog::OnDestroy() {
    UIDialog::OnDestroy();
    Listen(false);
}

// A result that isn't null has its cfg set too, so callers dereference cfg without a check. The
// pointer belongs to the player's table: use it within the call and look it up again later, as a
// change block may have altered the table.
const TaskInfo* TaskInteractiveDialog::Task(std::string_view who) const {
    const PlayerData* player = GameData::Player.get();
    const TaskInfo* task = nullptr;
    if (player && TaskId)
        if (auto it = player->TaskDic.find(*TaskId); it != player->TaskDic.end()) task = it->second.get();
    // The error record carries an empty value when no task id was ever given, which tells that
    // case from a task that has left the table.
    if (!task || !task->cfg)
        LogError(std::string(who) + ": the player holds no task", TaskId ? Value(*TaskId) : Value());
    return task && task->cfg ? task : nullptr;
}

void TaskInteractiveDialog::Refresh() {
    const TaskInfo* task = Task("TaskInteractiveDialog.Refresh");
    if (!task) return;
    const cfg_gen::task_row& row = *task->cfg;
    // Go is the default and stays for a task that is accepted but can't be handed in yet. The
    // order of these tests must match OnInteractive, or the label would promise another action
    // than the tap performs.
    std::string_view label = kGo;
    if (task->state == Enum::TaskState::TsUnaccepted)
        label = kAccept;
    else if (task->TouchTask())
        label = kHandIn;
    Tavu::QZ::SetText(text_interactive.get(), label);
    // The goal text may be empty; the coloured progress is then shown by itself.
    Tavu::QZ::SetText(text_condition.get(), ConditionText(row) + task->ColorProgress());
    Tavu::QZ::SetText(text_gold.get(), IntegerText(row.gold()));
    Tavu::QZ::SetText(text_exp.get(), IntegerText(row.exp()));

    const std::vector<VeltaraTool::DropEntry> rewards = VeltaraTool::RandomDropShowArr(row.reward());
    // Walks the cards rather than the rewards, so leftover cards are hidden: with two rewards and
    // five cards, cards 0 and 1 are shown and 2 to 4 switched off.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Tavu::GameObject* cardObject = cards[i].get();
        if (!cardObject) continue;
        cardObject->SetActive(i < rewards.size());
        StuffSketchItem* card = Tavu::BoundOn<StuffSketchItem>(cardObject);
        if (i >= rewards.size() || !card || !card->handler) continue;
        // A copy, because the tap closure below outlives the rewards vector of this refresh.
        const VeltaraTool::DropEntry entry = rewards[i];
        card->handler->ItemCfgRefresh(entry.cfgID).CountShow(entry.num);
        // Stays empty for an id without an item row, so such a card gets no action that would open
        // an info dialog on a missing item.
        StuffItemHandler::Action tap;
        if (_cfg.exist_item(entry.cfgID)) {
            tap = [entry] {
                StuffInfoArgs args;
                args.PanelType = StuffInfoArgs::DescPanel;
                args.itemId = entry.cfgID;
                args.count = entry.num;
                if (UIManager::Ins) UIManager::Ins->OpenDialog("StuffInfoDialog", ViewArgs::Of(std::move(args)));
            };
        }
        card->handler->AddCliker(std::move(tap));
    }
}

void TaskInteractiveDialog::OnInteractive() {
    // Looked up at the tap, so the choice follows the present state even if it has changed since
    // the last refresh.
    const TaskInfo* task = Task("TaskInteractiveDialog.OnInteractive");
    if (!task) return;
    const cfg_gen::task_row& row = *task->cfg;
    if (task->state == Enum::TaskState::TsUnaccepted) {
        Veltara::C2G_TaskAccept request;
        request.set_cfgid(row.id());
        // The dialog stays open after sending; OnTaskAccept closes it when the reply has been
        // applied.
        MessageMgr::Send(Enum::Opcode::C2G_TaskAccept, request);
        return;
    }
    if (task->TouchTask()) {
        Veltara::C2G_TaskAccomplish request;
        request.set_taskid(row.id());
        // Unlike the accept request, this one goes through SendOnce, with the dialog and the task
        // id passed along. Here too the dialog waits for the reply.
        MessageMgr::SendOnce(Enum::Opcode::C2G_TaskAccomplish, request, {this, row.id()});
        return;
    }
    // Read before the close, so that the jump depends on nothing the close might affect; JumpTo is
    // static for the same reason.
    const std::int32_t link = row.link_to();
    if (UIManager::Ins) UIManager::Ins->CloseDialog<TaskInteractiveDialog>();
    JumpTo(link);
}

void TaskInteractiveDialog::OnBack() {
    NpcFunctions(true);
    if (UIManager::Ins) UIManager::Ins->CloseDialog<TaskInteractiveDialog>();
}

void TaskInteractiveDialog::OnTaskAccept(const Values&) {
    NpcFunctions(true);
    if (UIManager::Ins) UIManager::Ins->CloseDialog<TaskInteractiveDialog>();
}

// Starts the completion chain: shelf, then the experience bar if there is an opener, then the
// unlock showcase and story. What the later steps need is copied out of the arguments here, as the
// tally and the opener live only during the delivery.
void TaskInteractiveDialog::OnTaskAccomplish(const Values& args) {
    const Value& idArg = TriggerArg(args, 0);
    // An argument that isn't an integer becomes 0 and goes through the row check below like any
    // other id.
    const std::int32_t taskId = idArg.IsInteger() ? static_cast<std::int32_t>(idArg.AsInteger()) : 0;
    const DropData* tally = TriggerArg(args, 1).ObjectAs<DropData>();
    const TaskController::LevelUpOpener* openerArg = TriggerArg(args, 2).ObjectAs<TaskController::LevelUpOpener>();
    TaskController::LevelUpOpener opener = openerArg ? *openerArg : TaskController::LevelUpOpener();

    // From here on only locals and arguments are used, no member of the dialog, since it is being
    // closed.
    if (UIManager::Ins) UIManager::Ins->CloseDialog<TaskInteractiveDialog>();
    std::vector<ItemIdNumStruct> list;
    // A missing tally gives an empty list. The shelf is opened even so, because its EndFunc
    // carries the rest of the chain.
    if (tally)
        for (const auto& [id, num] : *tally) list.emplace_back(id, num);

    // Both branches fill this, so the closure below can call it unchecked. The fallback has no
    // story or showcase to run but still restores the buttons.
    std::function<void()> followUp;
    if (_cfg.exist_task(taskId)) {
        followUp = [taskId] { CompletionFollowUp(taskId); };
    } else {
        LogError("TaskInteractiveDialog.OnTaskAccomplish: no task row for", taskId, "; the NPC buttons come back");
        followUp = [] { NpcFunctions(true); };
    }
    ItemDisplayShelfDialog::Args shelf;
    shelf.itemList = std::move(list);
    shelf.EndFunc = [opener = std::move(opener), followUp = std::move(followUp)] {
        // After a gain in level or experience the follow-up is handed to the opener, which runs it
        // when the bar has gone; otherwise it runs directly. Calling it in both places would play
        // the story twice.
        if (opener)
            opener(followUp);
        else
            followUp();
    };
    if (UIManager::Ins) UIManager::Ins->OpenDialog<ItemDisplayShelfDialog>(ViewArgs::Of(std::move(shelf)));
}

void TaskInteractiveDialog::JumpTo(std::int32_t funcId) {
    // The close event goes first, so the NPC dialog has been told to leave before the target
    // function opens.
    TriggerMgr::Trigger(Trigger::NpcDialogClose);
    JumpController::JumpToFunc(funcId);
}

LAYER_REGISTER_CLASS(TaskInteractiveDialog);

// Loading and unloading need no step, because Listen ties the registrations to the dialog's own
// life.
LAYER_MODULE("system/Town/TaskInteractiveDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
