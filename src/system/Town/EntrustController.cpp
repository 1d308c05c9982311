#include "system/Town/EntrustController.h"

#include "client/entrust.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {

constexpr std::string_view kBoard = "EntrustBoardDialog";
constexpr std::string_view kDeliver = "EntrustDeliverDialog";

PlayerData* Player(std::string_view who) {
    PlayerData* player = GameData::Player.get();
    if (!player) LogError(std::string(who) + ": no player state");
    return player;
}

// The slot a reply names (its idx counts from 0); a reply without the record
// that now fills it leaves the slot as it was.
void ReplaceSlot(PlayerData& player, std::int32_t idx, const Veltara::EntrustData* entrust, std::string_view who) {
    if (!entrust) {
        LogError(std::string(who) + ": the reply carries no entrust for idx", idx);
        return;
    }
    player.UpdateEntrustData(std::int64_t{idx} + 1, entrust);
}

template <typename Reply>
const Veltara::EntrustData* EntrustOf(const Reply& msg) {
    return msg.has_entrust() ? &msg.entrust() : nullptr;
}

void OpenDialog(std::string_view dialogClass, ViewArgs args = {}) {
    if (UIManager::Ins) UIManager::Ins->OpenDialog(std::string(dialogClass), std::move(args));
}

}  // namespace

void EntrustController::EntrustGetDataCB(const Veltara::G2C_EntrustGetData& msg) {
    EntrustGetDataLate(msg);
    OpenDialog(kBoard);
}

void EntrustController::EntrustGetDataLate(const Veltara::G2C_EntrustGetData& msg) {
    PlayerData* player = Player("EntrustController.EntrustGetDataCB");
    if (player && msg.has_entrusts()) player->UpdateEntrustsData(&msg.entrusts());
}

void EntrustController::EntrustAccomplishCB(const Veltara::G2C_EntrustAccomplish& msg) {
    PlayerData* player = Player("EntrustController.EntrustAccomplishCB");
    if (!player) return;
    const std::int64_t oldLevel = player->Level;
    const std::int64_t oldExp = player->Exp;
    EntrustAccomplishLate(msg);
    const std::int64_t newLevel = player->Level;
    const std::int64_t newExp = player->Exp;
    if (newLevel == oldLevel && newExp == oldExp) {
        TriggerMgr::Trigger(Enum::TriggerMgr::OnEntrustAccomplish, {Value()});
        return;
    }
    // Lives for the delivery: a listener calls it then or never.
    LevelUpOpener opener = [oldExp, oldLevel, newLevel, newExp] {
        ECDTopWidgetDialog::Args args;
        args.preExp = oldExp;
        args.preLv = oldLevel;
        args.targetLv = newLevel;
        args.aftExp = newExp;
        OpenDialog(ECDTopWidgetDialog::kClassName, ViewArgs::Of(std::move(args)));
    };
    TriggerMgr::Trigger(Enum::TriggerMgr::OnEntrustAccomplish,
                        {Value::Object(&opener, "EntrustController.LevelUpOpener")});
}

void EntrustController::EntrustAccomplishLate(const Veltara::G2C_EntrustAccomplish& msg) {
    PlayerData* player = Player("EntrustController.EntrustAccomplishCB");
    if (!player) return;
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    ReplaceSlot(*player, msg.idx(), EntrustOf(msg), "EntrustController.EntrustAccomplishCB");
}

void EntrustController::EntrustRefuseCB(const Veltara::G2C_EntrustRefuse& msg) {
    EntrustRefuseLate(msg);
    TriggerMgr::Trigger(Enum::TriggerMgr::OnEntrustRefuse);
    if (UIManager::Ins) UIManager::Ins->CloseDialog(std::string(kDeliver));
}

void EntrustController::EntrustRefuseLate(const Veltara::G2C_EntrustRefuse& msg) {
    PlayerData* player = Player("EntrustController.EntrustRefuseCB");
    if (player) ReplaceSlot(*player, msg.idx(), EntrustOf(msg), "EntrustController.EntrustRefuseCB");
}

void EntrustController::Load() {
    MessageMgr::SetLateHandler<&EntrustController::EntrustGetDataLate>(Enum::Opcode::G2C_EntrustGetData);
    MessageMgr::SetLateHandler<&EntrustController::EntrustAccomplishLate>(Enum::Opcode::G2C_EntrustAccomplish);
    MessageMgr::SetLateHandler<&EntrustController::EntrustRefuseLate>(Enum::Opcode::G2C_EntrustRefuse);
}

void EntrustController::Unload() {
    for (auto opcode : {Enum::Opcode::G2C_EntrustGetData, Enum::Opcode::G2C_EntrustAccomplish,
                        Enum::Opcode::G2C_EntrustRefuse})
        MessageMgr::SetLateHandler(opcode, MessageMgr::Callback());
}

}  // namespace layer

LAYER_MODULE("system/Town/EntrustController", &layer::EntrustController::Load, &layer::EntrustController::Unload);
