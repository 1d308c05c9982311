/*
 * Fills the journal's task cards and answers their buttons. InitTask stores the id, fetches the
 * task through HandaccountController::Find and passes it to the subclass's Show, which may then
 * read task.cfg without testing it. A button is pressed some time after the card was drawn, so its
 * handler fetches the task again by the stored id and copes with its absence. On the unaccepted
 * card, Awake also saves the text template that Show fills, so Awake has to run before InitTask
 * there.
 */
#include "system/Handaccount/HandaccountCards.h"

#include "cfg_msg/npc.pb.h"
#include "cfg_msg/task.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComController/JumpController.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/Handaccount/HandaccountController.h"
#include "system/Handaccount/HandaccountDialog.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

// Channels are byte values over 255, so 164 becomes about 0.643; the last number is full opacity.
constexpr Tavu::Color kMainTag{164 / 255.0, 84 / 255.0, 83 / 255.0, 1};
constexpr Tavu::Color kBranchTag{125 / 255.0, 178 / 255.0, 106 / 255.0, 1};

// Any type other than TtMain is tagged as a branch task, so a new task type falls under that tag
// until it is handled here.
void ShowTag(const TaskInfo& task, Tavu::UI::UIImage* img, Tavu::UI::UIText* text) {
    const bool main = task.cfg->type() == Enum::TaskType::TtMain;
    if (img) img->color = main ? kMainTag : kBranchTag;
    Tavu::QZ::SetText(text, main ? "主线" : "支线");
}

// May return null for an NPC id without a row, so callers test the result. Needs task.cfg, which
// InitTask has checked.
const cfg_gen::npc_row* NpcOf(const TaskInfo& task) { return _cfg.get_npc(task.cfg->task_npc()); }

}  // namespace

// Null both before InitTask has stored an id and once the player no longer holds the task. The
// pointer is for immediate use and is not kept by the card.
const TaskInfo* HandaccountTaskCard::Task() const {
    return TaskInfoId ? HandaccountController::Find(*TaskInfoId) : nullptr;
}

void HandaccountTaskCard::InitTask(std::int32_t id) {
    TaskInfoId = id;
    const TaskInfo* task = Task();
    // The cfg test here is what lets each Show dereference it freely; a call to Show from
    // elsewhere would need the same check.
    if (!task || !task->cfg) {
        LogError(std::string(ClassName()) + ".InitTask: the player no longer holds task", id);
        if (sceneObject) sceneObject->SetActive(false);
        return;
    }
    Show(*task);
}

// --- in progress -------------------------------------------------------------

void HandaccountOngoingItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_title", text_title);
    b.Element("img_tag", img_tag);
    b.Element("text_tag", text_tag);
    b.Element("text_info", text_info);
    b.Element("img_npc", img_npc);
    b.Element("text_condition", text_condition);
    b.Node("group_items", group_items);
    b.Element("text_gold", text_gold);
    b.Element("text_exp", text_exp);
}

void HandaccountOngoingItem::Show(const TaskInfo& task) {
    const cfg_gen::task_row& row = *task.cfg;
    Tavu::QZ::SetText(text_title.get(), row.name());
    Tavu::QZ::SetText(text_info.get(), row.desc());
    // Without an NPC row the picture is left as it was.
    if (const cfg_gen::npc_row* npc = NpcOf(task)) Tavu::QZ::SetImage(img_npc.get(), npc->head_icon());
    ShowTag(task, img_tag.get(), text_tag.get());

    std::string condition;
    // GetCond is asked only for a condition known to be in the table. An unknown one is logged and
    // leaves the description empty, so the line shows the progress alone.
    const ConditionController* conditions = ConditionController::Ins;
    if (conditions && conditions->Condition.count(row.complete_condition()))
        condition = conditions->GetCond(row.complete_condition()).Desc(row.complete_parm(), row.complete_parm2()).value_or("");
    else
        LogError("HandaccountOngoingItem.InitTask: no condition", row.complete_condition(), "for task", row.id());
    Tavu::QZ::SetText(text_condition.get(), condition + task.ColorProgress());
    Tavu::QZ::SetText(text_gold.get(), std::to_string(row.gold()));
    Tavu::QZ::SetText(text_exp.get(), std::to_string(row.exp()));

    const std::vector<VeltaraTool::DropEntry> rewards = VeltaraTool::RandomDropShowArr(row.reward());
    Tavu::Transform* slots = group_items.get();
    // The layout's child count caps what is shown. With 5 slots and 3 rewards, slots 0 to 2 are
    // filled and 3 and 4 hidden; with 7 rewards, the last two are not drawn.
    for (int i = 0; slots && i < slots->childCount(); ++i) {
        Tavu::GameObject* slot = slots->GetChild(i)->gameObject();
        const bool shown = static_cast<std::size_t>(i) < rewards.size();
        slot->SetActive(shown);
        auto* card = Tavu::BoundOn<StuffSketchItem>(slot);
        if (!shown || !card || !card->handler) continue;
        // Copied because the click handler below runs after the local rewards list is gone.
        const VeltaraTool::DropEntry entry = rewards[static_cast<std::size_t>(i)];
        card->handler->ItemCfgRefresh(entry.cfgID).CountShow(entry.num);
        // Stays empty for an id without an item row, so such a reward still shows its count but
        // has no info dialog to open.
        StuffItemHandler::Action open;
        if (_cfg.exist_item(entry.cfgID))
            open = [entry] {
                if (UIManager::Ins)
                    UIManager::Ins->OpenDialog<StuffInfoDialog>(ViewArgs::Of(StuffInfoDialog::Args{
                        .PanelType = StuffInfoArgs::DescPanel, .itemId = entry.cfgID, .count = entry.num}));
            };
        card->handler->AddCliker(std::move(open));
    }
}

// --- finished ----------------------------------------------------------------

void HandaccountCompletedItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_title", text_title);
    b.Element("text_info", text_info);
    b.Element("img_npc", img_npc);
    b.Element("btn_review", btn_review);
}

void HandaccountCompletedItem::Awake() {
    if (btn_review) btn_review->OnClick([this](Tavu::UIEventListener*) { OnReview(); });
}

// Uses the grey head icon, which sets a finished task apart from the other two cards.
void HandaccountCompletedItem::Show(const TaskInfo& task) {
    Tavu::QZ::SetText(text_title.get(), task.cfg->name());
    Tavu::QZ::SetText(text_info.get(), task.cfg->desc());
    if (const cfg_gen::npc_row* npc = NpcOf(task)) Tavu::QZ::SetImage(img_npc.get(), npc->head_icon_grey());
}

// The task may have gone since the card was drawn, in which case no story is opened.
void HandaccountCompletedItem::OnReview() {
    const TaskInfo* task = Task();
    if (!task || !task->cfg) {
        LogError("not TaskInfo");
        return;
    }
    // The dialog is named by a string rather than by type, and the story is copied into its
    // arguments, so they don't depend on the task row.
    if (UIManager::Ins) UIManager::Ins->OpenDialog("StoryDialog", ViewArgs::Of(std::string(task->cfg->story())));
}

// --- not yet accepted --------------------------------------------------------

void HandaccountUnacceptedItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_info", text_info);
    b.Element("img_npc", img_npc);
    b.Element("img_tag", img_tag);
    b.Element("text_tag", text_tag);
    b.Element("btn_goto", btn_goto);
}

void HandaccountUnacceptedItem::Awake() {
    // The layout's text is the template; the card writes over the shown text only.
    if (text_info) Template = text_info->text;
    if (btn_goto) btn_goto->OnClick([this](Tavu::UIEventListener*) { OnGoto(); });
}

void HandaccountUnacceptedItem::Show(const TaskInfo& task) {
    const cfg_gen::npc_row* npc = NpcOf(task);
    // Fills the saved template rather than the shown text, so drawing the card again still finds
    // the placeholder. Without an NPC row the name is filled in as an empty string.
    Tavu::QZ::SetText(text_info.get(), MessageController::FillText(Template, {Value(npc ? npc->name() : std::string())}));
    if (npc) Tavu::QZ::SetImage(img_npc.get(), npc->head_icon());
    ShowTag(task, img_tag.get(), text_tag.get());
}

void HandaccountUnacceptedItem::OnGoto() {
    // The journal closes before the lookup, so it is gone even when the task turns out to be
    // missing. Find reads the player's tasks and not the journal's snapshot, so it still works
    // once that snapshot is cleared.
    if (UIManager::Ins) UIManager::Ins->CloseDialog<HandaccountDialog>();
    const TaskInfo* task = Task();
    if (!task || !task->cfg) {
        LogError("HandaccountUnacceptedItem.OnGoto: not TaskInfo", TaskInfoId ? Value(*TaskInfoId) : Value());
        return;
    }
    // A task still to be accepted, or one for which TouchTask holds, leads to its NPC; the rest
    // follow the function link in their row.
    if (task->state == Enum::TaskState::TsUnaccepted || task->TouchTask())
        JumpController::JumpToNpc(task->cfg->task_npc());
    else
        JumpController::JumpToFunc(task->cfg->link_to());
}

LAYER_REGISTER_CLASS(HandaccountOngoingItem);
LAYER_REGISTER_CLASS(HandaccountCompletedItem);
LAYER_REGISTER_CLASS(HandaccountUnacceptedItem);

LAYER_MODULE("system/Handaccount/HandaccountCards", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
