/*
 * Runs the conversation with one NPC by tying the static StoryController to this dialog's story
 * view. Awake connects the view and the listeners, OnShowView loads the greeting, OnAftOpen starts
 * it, and OnUpdate passes the time on to the story. The open NPC's id is shared with the button
 * group through NpcController. OnDestroy undoes all of this, because both controllers are static
 * and outlive the dialog.
 */
#include "system/Town/NpcDialog.h"

#include "cfg_msg/npc.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Story/StoryBase.h"
#include "system/Story/StoryController.h"
#include "system/Town/NpcButtons.h"
#include "system/Town/NpcController.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
// Adding and removing build the callback here, so both name the same method and object and the
// removal finds its entry.
ScheduleUtil::Callback Tick(NpcDialog* dialog) { return ScheduleUtil::Callback::Bind<&NpcDialog::OnUpdate>(dialog); }
}  // namespace

void NpcDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    StoryBase* storyView = nullptr;
    b.Script("script_story", storyView, Tavu::BinderKind::ViewEnvoy);
    story = Tavu::BoundRef<StoryBase>(storyView);
    NpcButtons* group = nullptr;
    b.Script("script_story/rt_function/script_buttons", group, Tavu::BinderKind::ViewEnvoy);
    buttons = Tavu::BoundRef<NpcButtons>(group);
    b.Element("btn_back", btn_back);
}

// One method does both directions, so the trigger callbacks taken off are the ones put on.
void NpcDialog::Listen(bool add) {
    const auto functions = TriggerMgr::Callback::Bind<&NpcDialog::OnNpcFunctions>(this);
    const auto close = TriggerMgr::Callback::Bind<&NpcDialog::OnNpcDialogClose>(this);
    ScheduleUtil* schedule = ScheduleUtil::Default();
    if (add) {
        TriggerMgr::AddTrigger(Enum::TriggerMgr::NpcFunctions, functions);
        TriggerMgr::AddTrigger(Enum::TriggerMgr::NpcDialogClose, close);
        if (schedule) schedule->AddSchedule(Tick(this));
        return;
    }
    if (schedule) schedule->RemoveScheduleDelay(Tick(this));
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::NpcFunctions, functions);
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::NpcDialogClose, close);
}

void NpcDialog::Awake() {
    UIDialog::Awake();
    // Clears only the NPC id, and so must run before OnShowView sets it. AutoMainTask was set
    // before the jump and has to survive until OnAftOpen.
    NpcController::Awake();
    StoryController::Awake(this);
    // Captures a copy of the reference rather than the dialog. A row played when the view is gone
    // is dropped by the null test.
    StoryController::Play = [view = story](const cfg_gen::story_row* row) {
        if (StoryBase* s = view.get()) s->Play(row);
    };
    if (btn_back) btn_back->OnClick([this](Tavu::UIEventListener*) { NpcDialogClose(); });
    Listen(true);
}

void NpcDialog::OnShowView(const ViewArgs& args) {
    const std::int32_t* id = args.As<std::int32_t>();
    if (!id) {
        LogError("NpcDialog.OnShowView: opened without an NPC id");
        return;
    }
    // Stored before the row is looked up, so the button group knows its NPC even when the row is
    // missing and no greeting plays.
    NpcController::CfgID = *id;
    const cfg_gen::npc_row* row = _cfg.get_npc(*id, false);
    if (!row) {
        LogError("NpcDialog.OnShowView: no npc row for", *id, "; no greeting");
        return;
    }
    // Only loads the greeting. The first row waits for Continue in OnAftOpen, once the dialog has
    // opened.
    StoryController::Init(row->greet(), true);
}

void NpcDialog::OnAftOpen() {
    StoryController::Continue();
    // The lobby's shortcut asks for the main task at once: the button group
    // would only start it on the first greeting row that shows the buttons.
    if (NpcController::AutoMainTask)
        if (NpcButtons* group = buttons.get()) group->Refresh();
}

void NpcDialog::OnUpdate(double dt) { StoryController::OnUpdate(dt); }

void NpcDialog::NpcFunctions(bool isShow) {
    if (NpcButtons* group = buttons.get(); group && group->sceneObject) group->sceneObject->SetActive(isShow);
}

void NpcDialog::NpcDialogClose() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<NpcDialog>();
}

void NpcDialog::OnDestroy() {
    UIDialog::OnDestroy();
    // Stops the ticks and triggers before the controllers are reset, so none arrives halfway
    // through the teardown.
    Listen(false);
    StoryController::OnDestroy(this);
    NpcController::OnDestroy();
}

LAYER_REGISTER_CLASS(NpcDialog);

LAYER_MODULE("system/Town/NpcDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
