/*
 * Applies gathering replies to the player state and then brings the views in line. While the scene
 * is current, a reply runs ApplyReply first and only then touches the main window and the dialogs,
 * so a view that reads the area record finds the new one. Awake and OnDestroy switch these
 * callbacks on and off, while Load sets late handlers that run ApplyReply alone. A finished
 * gathering goes through the dialog sequence, whose last dialog carries the callback that reopens
 * the prepare dialog.
 */
#include "system/Gather/GatherController.h"

#include <memory>
#include <string>

#include "client/gather.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherScene.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/MessageMapOrder.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"
#include "prepare_require/vardump.h"

namespace layer {

namespace {

// These dialogs are reached by class name alone. InChain compares the text exactly, so a renamed
// dialog class needs its string changed here too.
constexpr std::string_view kExtraGetDialog = "ExtraGetDialog";
constexpr std::string_view kAreaDetailDialog = "GatherAreaDetailDialog";
constexpr std::string_view kAreaLevelUpDialog = "GatherAreaLevelUpDialog";

// The player-state steps every gathering reply shares: its change block,
// then its area record. False when the reply carries no area (recorded).
template <typename M>
bool ApplyReply(const M& msg, std::string_view who) {
    PlayerData* player = GameData::Player.get();
    if (!player) {
        LogError(std::string(who) + ": no player state");
        return false;
    }
    // The change block goes in before the area check, so a reply without an area still delivers
    // its changes although the result is false. The callbacks ignore that result and refresh their
    // views either way.
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    if (!msg.has_area()) {
        LogError(std::string(who) + ": the reply has no area record; area type", msg.type());
        return false;
    }
    player->UpdateGatherArea(msg.area());
    return true;
}

// Whether a chain dialog of that class is in the chain now.
bool InChain(std::string_view dialogClass) {
    // ChainDialogLink holds the ids in the chain and ChainDialogDic their class names. An id
    // without a name is passed over, and without a UIManager nothing counts as open.
    if (!UIManager::Ins) return false;
    for (int id : UIManager::Ins->ChainDialogLink) {
        auto it = UIManager::Ins->ChainDialogDic.find(id);
        if (it != UIManager::Ins->ChainDialogDic.end() && it->second == dialogClass) return true;
    }
    return false;
}

}  // namespace

void GatherController::Handlers(GatherController* self, bool add) {
    using C = GatherController;
    // Adding and removing walk the same table, so a reply added here is also taken off on leaving,
    // provided both calls pass the same instance.
    const std::pair<Enum::Opcode, MessageMgr::Callback> handlers[] = {
        {Enum::Opcode::G2C_GatherStart, MessageMgr::Handler<&C::GatherStartCallback>(self)},
        {Enum::Opcode::G2C_GatherOver, MessageMgr::Handler<&C::GatherOverCallback>(self)},
        {Enum::Opcode::G2C_GatherAreaLvUp, MessageMgr::Handler<&C::GatherAreaLvUpCallback>(self)},
        {Enum::Opcode::G2C_GatherQuicken, MessageMgr::Handler<&C::GatherQuickenCallback>(self)},
    };
    for (const auto& [opcode, callback] : handlers) {
        if (add)
            MessageMgr::Register(opcode, callback);
        else
            MessageMgr::Unregister(opcode, callback);
    }
}

void GatherController::Awake() {
    Handlers(this, true);
    // A fresh holder for each entry; the previous one holds no scene by now.
    if (GatherScene* old = GatherScene::Ins) {
        // The old holder is closed before it is handed over for release. One that InsOwner does
        // not own is closed but not released here.
        old->OnGatherViewClose();
        if (InsOwner::Owns(old)) InsOwner::ReleaseLater(old);
    }
    // Made before the window opens, so that code run by the opening does not meet the holder just
    // closed. This file keeps no pointer to it and goes through GatherScene::Ins afterwards.
    New<GatherScene>();
    if (UIManager::Ins)
        UIManager::Ins->OpenWindow(std::string(GatherMainLink::kClassName));
    else
        LogError("GatherController.Awake: no UIManager to open the gathering window");
    Veltara::SoundManager::Instance().SwitchBgMusic(std::string(kMusic));
}

void GatherController::OnDestroy() {
    // The prepare dialog is outside the chain, so closing the window leaves
    // it open; it goes at once with the scene it shows.
    if (GatherPrepareLink* prepare = GatherPrepareLink::Ins; prepare && prepare->OpenAreaType()) prepare->CloseNow();
    // Teardown goes from the front view backwards: the prepare dialog, the window, then the scene
    // behind them, with the reply callbacks taken off last.
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
    if (GatherScene::Ins) GatherScene::Ins->OnGatherViewClose();
    Handlers(this, false);
}

void GatherController::GatherStartCallback(const Veltara::G2C_GatherStart& msg) {
    Log("GatherStartCallback");
    ApplyReply(msg, "GatherController.GatherStartCallback");
    // The reply drives the dialog only while it is open for that area.
    if (GatherPrepareLink* prepare = GatherPrepareLink::OpenForArea(msg.type(), "GatherController.GatherStartCallback"))
        prepare->SetMode(GatherPrepareLink::ToExplore);
    GatherMainLink::Refresh(msg.type(), "GatherController.GatherStartCallback");
}

void GatherController::GatherOverCallback(const Veltara::G2C_GatherOver& msg) {
    constexpr std::string_view who = "GatherController.GatherOverCallback";
    Log("GatherOverCallback.");
    ApplyReply(msg, who);
    GatherMainLink::Refresh(msg.type(), who);

    // This check names no area, whereas the start and level-up callbacks ask for msg.type().
    // CanViewClose can still keep the dialog open.
    if (GatherPrepareLink::OpenFor(who) && GatherPrepareLink::Ins->CanViewClose() && UIManager::Ins)
        UIManager::Ins->CloseDialog(std::string(GatherPrepareLink::kClassName));

    std::vector<ItemIdNumStruct> gathered = ItemList(msg.items(), who);
    std::vector<ItemIdNumStruct> extra = ItemList(msg.extraitems(), who);
    // Copied out because the lambda may run long after this call has returned, when the message
    // can be gone.
    const std::int32_t areaType = msg.type();
    // The shelf's end reopens the prepare dialog only while gathering stays:
    // a scene left in the meantime ends the shelf with it.
    std::function<void()> reopen = JumpController::WhileSceneStays([areaType] { ReopenPrepare(areaType); });

    SequenceDialog* sequence = SequenceDialog::Ins;
    // The player state is already updated by now, so a missing sequence loses only the display and
    // the reopening that hangs on it.
    if (!sequence || !UIManager::Ins) {
        LogError(std::string(who) + ": no dialog sequence to show the settlement");
        return;
    }
    // Exactly one dialog gets reopen, the last in the sequence. Without extra items that is the
    // shelf; with them the shelf gets nullptr and the extra dialog carries it, so the prepare
    // dialog does not come up between the two.
    sequence->AppendDialog<ItemDisplayShelfDialog>(
        ViewArgs::Of(ItemDisplayShelfDialog::Args{std::move(gathered), extra.empty() ? reopen : nullptr}));
    // The dialog takes one entry, the first. ItemList sorts by id, so extras of 205 x1 and 103 x2,
    // both with rows, show 103 x2.
    if (!extra.empty())
        sequence->AppendDialog(std::string(kExtraGetDialog),
                               ViewArgs::Of(GatherExtraGetArgs{extra.front(), std::nullopt, reopen}));
    // Opened only after the appends, so the sequence has its whole list when it starts.
    UIManager::Ins->OpenDialog<SequenceDialog>();
}

void GatherController::GatherAreaLvUpCallback(const Veltara::G2C_GatherAreaLvUp& msg) {
    constexpr std::string_view who = "GatherController.GatherAreaLvUpCallback";
    Log("GatherAreaLvUpCallback");
    ApplyReply(msg, who);
    GatherMainLink::Refresh(msg.type(), who);
    if (GatherPrepareLink* prepare = GatherPrepareLink::OpenForArea(msg.type(), who)) prepare->RefreshView();
    if (!UIManager::Ins || !GameData::Player) return;
    if (InChain(kAreaDetailDialog)) UIManager::Ins->CloseDialog(std::string(kAreaDetailDialog));
    const auto& areas = GameData::Player->GatherAreaDic;
    // ApplyReply may have stored nothing, so the record is looked up again before a dialog is
    // opened on it. A record from an earlier reply passes this check as well.
    if (areas.find(msg.type()) == areas.end()) {
        LogError(std::string(who) + ": the player has no area of type", msg.type());
        return;
    }
    // The level-up dialog reads the record by type when it shows.
    UIManager::Ins->OpenDialog(std::string(kAreaLevelUpDialog), ViewArgs::Of(GatherPrepareArgs{msg.type()}));
}

void GatherController::GatherQuickenCallback(const Veltara::G2C_GatherQuicken& msg) {
    constexpr std::string_view who = "GatherController.GatherQuickenCallback";
    Log("GatherQuickenCallback:", tableToStr(msg));
    ApplyReply(msg, who);
    GatherMainLink::Refresh(msg.type(), who);
    // No area is compared here: a quicken reply for one area closes the quicken dialog whatever it
    // was opened for.
    if (UIManager::Ins && InChain(UIQuickenDialog::kClassName)) UIManager::Ins->CloseDialog<UIQuickenDialog>();
}

// The late handlers are static and need no instance. Their own labels let an error record tell a
// late reply from one handled in the scene.
void GatherController::GatherStartLate(const Veltara::G2C_GatherStart& msg) {
    ApplyReply(msg, "GatherController.GatherStartLate");
}
void GatherController::GatherOverLate(const Veltara::G2C_GatherOver& msg) {
    ApplyReply(msg, "GatherController.GatherOverLate");
}
void GatherController::GatherAreaLvUpLate(const Veltara::G2C_GatherAreaLvUp& msg) {
    ApplyReply(msg, "GatherController.GatherAreaLvUpLate");
}
void GatherController::GatherQuickenLate(const Veltara::G2C_GatherQuicken& msg) {
    ApplyReply(msg, "GatherController.GatherQuickenLate");
}

std::vector<ItemIdNumStruct> GatherController::ItemList(const google::protobuf::Map<std::int32_t, std::int32_t>& items,
                                                        std::string_view caller) {
    // The wire map has no order: the list goes by item id.
    std::vector<ItemIdNumStruct> out;
    for (const auto& [id, count] : InKeyOrder(items)) {
        // The shelf also shows a formula or an elf for an id that is no item.
        if (!_cfg.exist_item(id) && !_cfg.exist_formula(id) && !_cfg.exist_fairy(id)) {
            LogError(std::string(caller) + ": no item, formula or elf row for id", id, "count", count);
            continue;
        }
        // Counts are passed on as sent, zero included; only the id decides whether an entry stays.
        // With no row for 999, the map {30:1, 999:2, 7:5} becomes 7 x5, 30 x1.
        out.emplace_back(id, count);
    }
    return out;
}

void GatherController::ReopenPrepare(std::int32_t areaType) {
    // The scene bears the controller's class name, so this comparison tells whether it is still
    // current. It also covers callers that do not wrap the call in WhileSceneStays.
    if (Tavu::SceneUtil::GetCurrentSceneName() != kClassName) {
        LogWarning("GatherController.ReopenPrepare: the gathering scene was left; area", areaType, "is not reopened");
        return;
    }
    // Looked up when the dialog is due, not when the reply came, since the player state may have
    // changed while the settlement was on show.
    if (!GameData::Player || GameData::Player->GatherAreaDic.count(areaType) == 0) {
        LogError("GatherController.ReopenPrepare: the player has no area of type", areaType);
        return;
    }
    if (UIManager::Ins)
        UIManager::Ins->OpenDialog(std::string(GatherPrepareLink::kClassName), ViewArgs::Of(GatherPrepareArgs{areaType}));
}

LAYER_REGISTER_CLASS(GatherController);

namespace {
void Load() {
    using C = GatherController;
    // Set with the module rather than in Awake, so a reply that arrives outside the scene still
    // reaches the player state.
    MessageMgr::SetLateHandler<&C::GatherStartLate>(Enum::Opcode::G2C_GatherStart);
    MessageMgr::SetLateHandler<&C::GatherOverLate>(Enum::Opcode::G2C_GatherOver);
    MessageMgr::SetLateHandler<&C::GatherAreaLvUpLate>(Enum::Opcode::G2C_GatherAreaLvUp);
    MessageMgr::SetLateHandler<&C::GatherQuickenLate>(Enum::Opcode::G2C_GatherQuicken);
}
void Unload() {
    // An empty callback clears the slot. An opcode given a late handler in Load must be listed
    // here too, or its slot would keep pointing into the unloaded module.
    for (Enum::Opcode opcode : {Enum::Opcode::G2C_GatherStart, Enum::Opcode::G2C_GatherOver,
                                Enum::Opcode::G2C_GatherAreaLvUp, Enum::Opcode::G2C_GatherQuicken})
        MessageMgr::SetLateHandler(opcode, MessageMgr::Callback());
}
}  // namespace
LAYER_MODULE("system/Gather/GatherController", &Load, &Unload);

}  // namespace layer
