/*
 * Sets up the lobby in Awake and takes it down in OnDestroy, with each trigger and message handler
 * added in the one removed in the other. A decoration reply arrives either at the instance's
 * handler or at the static late handler, and both store it through ApplyDecorate; only the first
 * goes on to update dialogs and scene. The new marks combine two sources: the player's handbook,
 * reached through the Decorates index, and DelNew, the ids already seen.
 */
#include "system/Lobby/LobbyController.h"

#include "cfg_msg/workshop.pb.h"
#include "client/decorate.pb.h"
#include "client/entrust.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Lobby/DecorateSelectDialog.h"
#include "system/Lobby/GameFirstEpisode.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbyView.h"
#include "system/Lobby/WorkshopDecorateDialog.h"
#include "system/Town/EntrustController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

using Trigger = Enum::TriggerMgr;

// The entrust handlers are static: they register without a target.
void EntrustHandlers(bool add) {
    using E = EntrustController;
    // One table serves both adding and removing, so a handler put in here is also unregistered
    // when the lobby goes.
    const std::pair<Enum::Opcode, MessageMgr::Callback> handlers[] = {
        {Enum::Opcode::G2C_EntrustAccomplish, MessageMgr::Handler<&E::EntrustAccomplishCB>()},
        {Enum::Opcode::G2C_EntrustRefuse, MessageMgr::Handler<&E::EntrustRefuseCB>()},
        {Enum::Opcode::G2C_EntrustGetData, MessageMgr::Handler<&E::EntrustGetDataCB>()},
    };
    for (const auto& [opcode, callback] : handlers) {
        if (add)
            MessageMgr::Register(opcode, callback);
        else
            MessageMgr::Unregister(opcode, callback);
    }
}

// The player-state steps of the decoration reply, shared by the handler and
// the late handler. False for a workshop the configuration does not know.
bool ApplyDecorate(const Veltara::G2C_WorkShopChangeDecorate& msg, std::string_view who) {
    PlayerData* player = GameData::Player.get();
    if (!player) {
        LogError(std::string(who) + ": no player state");
        return false;
    }
    // Applied before the workshop check, so the player's other changes are kept even when the
    // workshop id is unknown and the decoration itself is not stored.
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    if (!_cfg.exist_workshop(msg.scenepartid())) {
        LogError(std::string(who) + ": no workshop row for scenePartId", msg.scenepartid(), "decorateId",
                 msg.decorateid());
        return false;
    }
    player->UpdateDecorateData(msg.scenepartid(), msg.decorateid());
    return true;
}

}  // namespace

void LobbyController::Awake() {
    // These callbacks are bound to this object. OnDestroy removes them with the same method and
    // target, so a trigger added here needs its counterpart there, or it could call a destroyed
    // controller.
    TriggerMgr::AddTrigger(Trigger::UnlockDecorate, TriggerMgr::Callback::Bind<&LobbyController::OnUnlockDecorate>(this));
    TriggerMgr::AddTrigger(Trigger::OnTaskChange, TriggerMgr::Callback::Bind<&LobbyController::OnLockInfo>(this));
    TriggerMgr::AddTrigger(Trigger::CharacterLevelChange, TriggerMgr::Callback::Bind<&LobbyController::OnLockInfo>(this));

    EntrustHandlers(true);
    MessageMgr::Register<&LobbyController::WorkShopChangeDecorateCallback>(Enum::Opcode::G2C_WorkShopChangeDecorate,
                                                                            this);

    // Opened before the labels, which take this window's transform as their parent further down.
    if (UIManager::Ins)
        UIManager::Ins->OpenWindow<LobbyView>();
    else
        LogError("LobbyController.Awake: no UIManager to open the lobby window");

    if (Tavu::GameObject* scene =
            Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kScenePrefab, DefaultSceneObjectInfo::SceneRoot))
        sceneView = scene->SelfRef();

    // The labels lie under the window, so hiding the window hides them too.
    if (LobbyItemUIView::Ins) {
        // With the fallback parent the labels still open, but hiding the window no longer hides
        // them.
        Tavu::Transform* parent = LobbyView::Ins && LobbyView::Ins->sceneObject ? LobbyView::Ins->transform.get() : nullptr;
        if (!parent) LogError("LobbyController.Awake: the lobby window is not open; the labels go under the view layer");
        LobbyItemUIView::Ins->OpenView(std::string(LobbyItemUIView::kPrefabPath),
                                       parent ? parent : DefaultSceneObjectInfo::LayoutViewTrans);
    }

    Veltara::SoundManager::Instance().SwitchBgMusic(std::string(kMusic));
    // Indexes the decorations already unlocked; later unlocks rebuild the index through the
    // UnlockDecorate trigger.
    DecorateFilter();
}

// The episode is opened only while the player's guide step is 1; without player state nothing is
// opened.
void LobbyController::Start() {
    if (!GameData::Player || GameData::Player->GuideID != 1) return;
    // Opened directly, not through the UI manager's queue.
    auto* episode = dynamic_cast<GameFirstEpisode*>(CreateInsOfClass(GameFirstEpisode::kClassName));
    if (!episode) {
        LogError("LobbyController.Start: the first-entry episode is not in this build");
        return;
    }
    episode->OpenView(std::string(GameFirstEpisode::kPrefabPath), DefaultSceneObjectInfo::LayoutDialogTrans);
}

void LobbyController::OnDestroy() {
    // The labels go first: they lie under the window that closes next.
    if (LobbyItemUIView* labels = LobbyItemUIView::Ins; labels && labels->ViewState == BaseView::Show)
        labels->CloseView();
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
    Tavu::QZ::Destroy(sceneView);
    sceneView = nullptr;

    EntrustHandlers(false);
    MessageMgr::Unregister<&LobbyController::WorkShopChangeDecorateCallback>(Enum::Opcode::G2C_WorkShopChangeDecorate,
                                                                              this);

    TriggerMgr::RemoveTrigger(Trigger::UnlockDecorate, TriggerMgr::Callback::Bind<&LobbyController::OnUnlockDecorate>(this));
    TriggerMgr::RemoveTrigger(Trigger::OnTaskChange, TriggerMgr::Callback::Bind<&LobbyController::OnLockInfo>(this));
    TriggerMgr::RemoveTrigger(Trigger::CharacterLevelChange, TriggerMgr::Callback::Bind<&LobbyController::OnLockInfo>(this));
    Single::OnDestroy();
}

// The change is stored first, whoever asked for it. After that there are two cases: a reply to the
// open choice dialog closes it, and any other stored change is carried to whatever shows the area.
void LobbyController::WorkShopChangeDecorateCallback(const Veltara::G2C_WorkShopChangeDecorate& msg) {
    const bool stored = ApplyDecorate(msg, "LobbyController.WorkShopChangeDecorateCallback");
    // The choice dialog that asked closes on its reply, its choice shown.
    DecorateSelectDialog* choice = DecorateSelectDialog::Ins;
    // Taken even when nothing was stored, so a reply with an unknown workshop still closes the
    // dialog that asked.
    if (MessageMgr::Answers(choice)) {
        if (UIManager::Ins) UIManager::Ins->CloseDialog("DecorateSelectDialog");
        return;
    }
    // A change the server took after its dialog had gone (a cancel): the
    // scene and the dialogs show what is stored, not what was restored.
    if (!stored) return;
    // If the open dialog shows this very area, only its standing mark moves and the scene keeps
    // the player's preview. If it shows area 5 and the reply is for area 3, the scene is told and
    // the dialog is left alone.
    if (choice && choice->ViewState == BaseView::Show && choice->WorkshopId() == msg.scenepartid())
        choice->SetStanding(msg.decorateid());
    else
        TriggerMgr::Trigger(Trigger::LobbyDecorateChange, {msg.scenepartid(), msg.decorateid()});
    if (WorkshopDecorateDialog::Ins) WorkshopDecorateDialog::Ins->StandingChanged();
}

// The result is not needed: with no lobby there is no dialog or scene to bring up to date, only
// the player state.
void LobbyController::WorkShopChangeDecorateLate(const Veltara::G2C_WorkShopChangeDecorate& msg) {
    ApplyDecorate(msg, "LobbyController.WorkShopChangeDecorateLate");
}

// Cleared before the checks, so a missing player or handbook leaves an empty index, not an old
// one. It holds positions, not pointers: an entry with CfgID 11 at position 4 becomes 11 -> 4.
void LobbyController::DecorateFilter() {
    Decorates.clear();
    if (!GameData::Player || !GameData::Player->HandBookDic) return;
    const auto& books = *GameData::Player->HandBookDic;
    auto bucket = books.find(Enum::HandbookType::HtDecorate);
    if (bucket == books.end()) return;
    // The type's entry count is kept beside the entries, never among them.
    for (const auto& [position, entry] : bucket->second.Entries)
        if (entry) Decorates[entry->CfgID] = position;
}

const HandbookItemData* LobbyController::DecorateEntry(std::int32_t id) const {
    auto found = Decorates.find(id);
    if (found == Decorates.end() || !GameData::Player || !GameData::Player->HandBookDic) return nullptr;
    const auto& books = *GameData::Player->HandBookDic;
    auto bucket = books.find(Enum::HandbookType::HtDecorate);
    if (bucket == books.end()) return nullptr;
    auto entry = bucket->second.Entries.find(found->second);
    // The index can be older than the handbook. If position 4 was recorded for 11 but now holds
    // 12, the id comparison gives null instead of the wrong entry.
    if (entry == bucket->second.Entries.end() || !entry->second || entry->second->CfgID != id) return nullptr;
    return entry->second.get();
}

// Reached from both task and level changes, so either view may be absent; the window's object is
// checked too, as its instance can exist without one.
void LobbyController::OnFuncLockInfoChange() {
    if (LobbyView::Ins && LobbyView::Ins->sceneObject) LobbyView::Ins->BtnShowRefresh();
    if (LobbyItemUIView::Ins) LobbyItemUIView::Ins->RefreshView();
}

// The map serves as a set, each id mapped to itself, so adding an id twice changes nothing.
void LobbyController::AddDelNew(std::int32_t id) {
    if (!DelNew) DelNew.emplace();
    (*DelNew)[id] = id;
}

bool LobbyController::IsDelNew(std::int32_t id) const { return DelNew && DelNew->contains(id); }

// The handbook entry keeps its own flag; a seen id merely overrides it here. A decoration without
// an entry, or with the flag unset, is not new.
bool LobbyController::IsNew(std::int32_t id) const {
    const HandbookItemData* entry = DecorateEntry(id);
    return entry && entry->IsNew.value_or(false) && !IsDelNew(id);
}

// One new decoration among those the workshop offers is enough; an unknown workshop has none.
bool LobbyController::HaveNew(std::int32_t workShopId) const {
    const cfg_gen::workshop_row* row = _cfg.get_workshop(workShopId, false);
    if (!row) return false;
    for (std::int32_t id : row->item())
        if (IsNew(id)) return true;
    return false;
}

LAYER_REGISTER_CLASS(LobbyController);

namespace {
// Set with the module and not in Awake, because it has to work while no controller exists.
void Load() {
    MessageMgr::SetLateHandler<&LobbyController::WorkShopChangeDecorateLate>(Enum::Opcode::G2C_WorkShopChangeDecorate);
}
// An empty callback takes the handler's place, so no reply is sent to this module after it is
// unloaded.
void Unload() { MessageMgr::SetLateHandler(Enum::Opcode::G2C_WorkShopChangeDecorate, MessageMgr::Callback()); }
}  // namespace
LAYER_MODULE("system/Lobby/LobbyController", &Load, &Unload);

}  // namespace layer
