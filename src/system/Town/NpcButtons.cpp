/*
 * Decides which buttons an NPC offers and starts the story behind each. Refresh, run at Start and
 * on every OnTaskChange, picks a main and a branch task for the NPC in NpcController::CfgID and
 * keeps only their ids. A tap leads to DoTask, which looks the task up again, plays its story and
 * opens the task dialog from a hook. Hearsay and Talk play a random story instead. All stories
 * share the static StoryController, where Init has to come before Continue.
 */
#include "system/Town/NpcButtons.h"

#include "cfg_msg/hearsay.pb.h"
#include "cfg_msg/npc.pb.h"
#include "cfg_msg/task.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Story/StoryController.h"
#include "system/Town/NpcController.h"
#include "system/Town/TaskInteractiveDialog.h"
#include "system/Town/TipButton.h"
#include "util/tavu/Random.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

Tavu::BoundRef<TipButton> Button(Tavu::OutletBinder& b, std::string_view path) {
    TipButton* button = nullptr;
    b.Script(path, button, Tavu::BinderKind::ViewEnvoy);
    return Tavu::BoundRef<TipButton>(button);
}

void Show(const Tavu::BoundRef<TipButton>& button, bool shown) {
    if (TipButton* b = button.get(); b && b->sceneObject) b->sceneObject->SetActive(shown);
}

// Returns only tasks that have a config row, so callers read task->cfg untested. The pointer is
// borrowed from TaskDic and may not outlast a task change, which is why the buttons keep ids.
const TaskInfo* HeldTask(std::int32_t taskId) {
    const PlayerData* player = GameData::Player.get();
    if (!player) return nullptr;
    auto it = player->TaskDic.find(taskId);
    return it != player->TaskDic.end() && it->second->cfg ? it->second.get() : nullptr;
}

std::optional<std::int32_t> HearsayNpc() {
    const std::optional<double> id = GameData::GameDefine ? GameData::GameDefine->Number("hearsayNpc") : std::nullopt;
    if (!id) return std::nullopt;
    // The tunable is read as a double, and the cast drops any fraction.
    return static_cast<std::int32_t>(*id);
}

bool IsHearsayNpc() {
    const std::optional<std::int32_t> npc = HearsayNpc();
    // npc is tested first because two empty optionals compare equal: with no tunable and no open
    // NPC, the comparison alone would be true.
    return npc && NpcController::CfgID == npc && GameData::Player && GameData::Player->HearsayData.has_value();
}

template <typename Sign>
void PlayStory(const Sign& sign) {
    StoryController::Init(sign, true);
    StoryController::Continue();
}

}  // namespace

void NpcButtons::DeclareOutlets(Tavu::OutletBinder& b) {
    mainTask = Button(b, "script_main");
    branchTask = Button(b, "script_branch");
    hearsay = Button(b, "script_hearsay");
    present = Button(b, "script_present");
    talk = Button(b, "script_talk");
    spare = Button(b, "script_spare");
}

void NpcButtons::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnTaskChange, TriggerMgr::Callback::Bind<&NpcButtons::OnTaskChange>(this));
}

void NpcButtons::OnDestroy() {
    // The same method and object as in Awake identify the callback to remove. Left registered, it
    // would call into a destroyed group at the next task change.
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::OnTaskChange, TriggerMgr::Callback::Bind<&NpcButtons::OnTaskChange>(this));
}

void NpcButtons::Start() {
    // The lambdas read MainTask and BranchTask when tapped, not now, so a later Refresh can change
    // the tasks without binding the buttons again.
    if (TipButton* b = mainTask.get()) b->TipButtonInit([this] { DoTask(MainTask); });
    if (TipButton* b = branchTask.get()) b->TipButtonInit([this] { DoTask(BranchTask); });
    if (TipButton* b = hearsay.get()) b->TipButtonInit([this] { Hearsay(); });
    if (TipButton* b = present.get()) b->TipButtonInit([] { Present(); });
    if (TipButton* b = talk.get()) b->TipButtonInit([this] { Talk(); });
    if (TipButton* b = spare.get()) b->TipButtonInit({});
    Refresh();
}

void NpcButtons::Refresh() {
    // Cleared first, so a task that has left the list since the last refresh does not linger on
    // its button.
    MainTask.reset();
    BranchTask.reset();
    const PlayerData* player = GameData::Player.get();
    if (player && player->NpcTask && NpcController::CfgID) {
        if (auto it = player->NpcTask->find(*NpcController::CfgID); it != player->NpcTask->end()) {
            for (const TaskInfo* task : it->second) {
                const std::int32_t type = task->cfg->type();
                // The first task of each type wins. For branch 21, main 11 and main 12 in that
                // order, MainTask becomes 11 and BranchTask 21.
                if (type == Enum::TaskType::TtMain && !MainTask) MainTask = task->cfg->id();
                if (type == Enum::TaskType::TtBranch && !BranchTask) BranchTask = task->cfg->id();
            }
        }
    }
    Show(spare, false);
    // NpcTask and TaskDic are separate lookups: a listed task that HeldTask does not find, or that
    // lacks its row, gets no button.
    const TaskInfo* branch = BranchTask ? HeldTask(*BranchTask) : nullptr;
    Show(branchTask, branch != nullptr);
    if (TipButton* b = branchTask.get(); b && branch) b->Refresh(*branch);
    const TaskInfo* main = MainTask ? HeldTask(*MainTask) : nullptr;
    Show(mainTask, main != nullptr);
    if (TipButton* b = mainTask.get(); b && main) b->Refresh(*main);
    if (MainTask && NpcController::AutoMainTask) {
        // Cleared before DoTask, so a refresh set off by the story, or any later one, does not
        // start the task a second time. Without a main task the flag stays set for the next
        // refresh.
        NpcController::AutoMainTask = false;
        DoTask(MainTask);
    }
    Show(hearsay, IsHearsayNpc());
}

void NpcButtons::OpenTaskDialog(std::int32_t taskId) {
    // Checked again because the story hook calls this later, and the task may have left the
    // player's list while the story played.
    if (!HeldTask(taskId)) {
        LogError("NpcButtons.OpenTaskDialog: the player holds no task", taskId, "; no task dialog opens");
        return;
    }
    if (UIManager::Ins)
        UIManager::Ins->OpenDialog<TaskInteractiveDialog>(ViewArgs::Of(TaskInteractiveDialog::Args{taskId}));
}

void NpcButtons::DoTask(std::optional<std::int32_t> taskId) {
    if (!taskId) return;
    const TaskInfo* task = HeldTask(*taskId);
    if (!task) {
        LogError("NpcButtons.DoTask: the player holds no task", *taskId);
        return;
    }
    const cfg_gen::task_row& row = *task->cfg;
    std::string sign;
    // An unaccepted task plays the row's story and an ongoing one its chat. Any other state is
    // logged, and nothing opens.
    if (task->state == Enum::TaskState::TsUnaccepted)
        sign = row.story();
    else if (task->state == Enum::TaskState::TsOngoing)
        sign = row.chat();
    else {
        LogError("NpcButtons.DoTask: no story for the task's state", task->state, "task", row.id());
        return;
    }
    // Copied out because the hook below runs after this method has returned and should not rely on
    // the task or its row still being there.
    const std::int32_t id = row.id();
    // A task without a story is no error: its dialog opens directly.
    if (sign.empty()) {
        OpenTaskDialog(id);
        return;
    }
    // Loads the rows without playing any, so the test below can still turn back. PlayStory is not
    // used here because the hook must be set between Init and Continue.
    StoryController::Init(sign, true);
    // A sign without rows would leave a button that does nothing and a hook
    // for the last row that blocks the next task: the task dialog opens now.
    if (StoryController::Sections.empty()) {
        LogError("NpcButtons.DoTask: the story", sign, "of task", id, "has no rows; the task dialog opens at once");
        OpenTaskDialog(id);
        return;
    }
    // Set before Continue, so the hook is already in place when a story's first row is also its
    // last.
    StoryController::AddBackwards(1, [id] {
        StoryController::DelBackwards(1);
        OpenTaskDialog(id);
    });
    StoryController::Continue();
}

void NpcButtons::Hearsay() {
    const PlayerData* player = GameData::Player.get();
    // The empty list must be caught here, since the range below would otherwise run from 1 to 0.
    if (!player || !player->HearsayData || player->HearsayData->empty()) return;
    const auto& ids = *player->HearsayData;
    // The pick counts from 1: with three ids the range is 1 to 3, and subtracting 1 gives index 0
    // to 2.
    const std::int64_t pick = Random::Integer(1, static_cast<std::int64_t>(ids.size()));
    const cfg_gen::hearsay_row* row = _cfg.get_hearsay(ids[static_cast<std::size_t>(pick - 1)]);
    if (!row) return;
    PlayStory(row->story());
}

void NpcButtons::Talk() {
    const cfg_gen::npc_row* row = NpcController::CfgID ? _cfg.get_npc(*NpcController::CfgID) : nullptr;
    if (!row) {
        LogError("NpcButtons.Talk: no npc row for", NpcController::CfgID ? Value(*NpcController::CfgID) : Value());
        return;
    }
    // An NPC without small talk is normal data, so the tap ends without a record, unlike a missing
    // row above.
    if (row->talk().empty()) return;
    const std::int64_t pick = Random::Integer(1, row->talk_size());
    // The entry is a number, widened to 64 bits before it serves as the story sign.
    PlayStory(std::int64_t{row->talk(static_cast<int>(pick - 1))});
}

// Only shows the coming-soon message and reads no member, hence static.
void NpcButtons::Present() { MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::comingSoon)); }

LAYER_REGISTER_CLASS(NpcButtons);

LAYER_MODULE("system/Town/NpcButtons", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
