/*
 * Applies the entrust replies to the player state and works out what a delivery would hand over.
 * Each reply has a pair of handlers: the CB one runs the Late one for the state change, then does
 * the scene's part, such as opening the board, firing a trigger or closing a dialog. Slot is the
 * checked way to an entrust, and EqualAboveRarityItems builds on it. Slots count from 1 here while
 * replies count from 0, and ReplaceSlot converts between them. NpcOf and DescText read their ids
 * through ListId.
 */
#include "system/Town/EntrustController.h"

#include <algorithm>
#include <charconv>

#include "client/entrust.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "prepare_require/bind_log.h"
#include "cfg_msg/desc.pb.h"
#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/npc.pb.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {

constexpr std::string_view kBoard = "EntrustBoardDialog";
constexpr std::string_view kDeliver = "EntrustDeliverDialog";

// A null result has already been logged under the caller's name, so callers just return.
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
    // idx 0 fills slot 1 and idx 2 fills slot 3. The widening comes before the addition, so even
    // the largest 32-bit idx cannot overflow.
    player.UpdateEntrustData(std::int64_t{idx} + 1, entrust);
}

// The protobuf getter returns a default instance for an unset field, not null, so has_entrust()
// has to decide. The pointer leads into msg and must not outlive the reply.
template <typename Reply>
const Veltara::EntrustData* EntrustOf(const Reply& msg) {
    return msg.has_entrust() ? &msg.entrust() : nullptr;
}

// Falls back to 0 with an error record. StarRow then draws nothing, and the product loop in
// EqualAboveRarityItems does not run for a rarity above 0, so the whole count is reported as
// lacking.
std::int64_t MaxStar() {
    std::optional<std::int64_t> top = GameData::GameDefine ? GameData::GameDefine->Integer("alchemyMaxStar") : std::nullopt;
    if (!top) LogError("EntrustController: no game tunable alchemyMaxStar");
    return top.value_or(0);
}

void OpenDialog(std::string_view dialogClass, ViewArgs args = {}) {
    if (UIManager::Ins) UIManager::Ins->OpenDialog(std::string(dialogClass), std::move(args));
}

}  // namespace

void EntrustController::EntrustGetDataCB(const Veltara::G2C_EntrustGetData& msg) {
    // The state comes first, so the board opens on the new slots. A reply without the list keeps
    // the old slots, and the board still opens.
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
    // Both values must be read before EntrustAccomplishLate applies the change block, which is
    // what the comparison below detects.
    const std::int64_t oldLevel = player->Level;
    const std::int64_t oldExp = player->Exp;
    EntrustAccomplishLate(msg);
    const std::int64_t newLevel = player->Level;
    const std::int64_t newExp = player->Exp;
    if (newLevel == oldLevel && newExp == oldExp) {
        // Listeners get one argument on both paths: an empty Value here, the opener when level or
        // experience moved.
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
    // The Value carries the address of the local opener, which is gone once this method returns.
    TriggerMgr::Trigger(Enum::TriggerMgr::OnEntrustAccomplish,
                        {Value::Object(&opener, "EntrustController.LevelUpOpener")});
}

void EntrustController::EntrustAccomplishLate(const Veltara::G2C_EntrustAccomplish& msg) {
    // The late handler can also run alone, yet it logs under the CB name, so a record with that
    // name does not prove that a scene was listening.
    PlayerData* player = Player("EntrustController.EntrustAccomplishCB");
    if (!player) return;
    // The change block and the slot are independent: a reply without the block still replaces the
    // slot.
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    ReplaceSlot(*player, msg.idx(), EntrustOf(msg), "EntrustController.EntrustAccomplishCB");
}

void EntrustController::EntrustRefuseCB(const Veltara::G2C_EntrustRefuse& msg) {
    EntrustRefuseLate(msg);
    // Fires after the slot is replaced, so listeners read the new entrust. It also fires when the
    // reply carried none and the old one stayed.
    TriggerMgr::Trigger(Enum::TriggerMgr::OnEntrustRefuse);
    // Only the delivery dialog that refused closes on the reply.
    if (UIManager::Ins && MessageMgr::Answers(InsOfClass(kDeliver))) UIManager::Ins->CloseDialog(std::string(kDeliver));
}

void EntrustController::EntrustRefuseLate(const Veltara::G2C_EntrustRefuse& msg) {
    PlayerData* player = Player("EntrustController.EntrustRefuseCB");
    if (player) ReplaceSlot(*player, msg.idx(), EntrustOf(msg), "EntrustController.EntrustRefuseCB");
}

// The result is borrowed from the player's EntrustArr, so use it at once and do not keep it across
// a reply that may replace the slot.
const EntrustInfo* EntrustController::Slot(std::int64_t slot, std::string_view who) {
    PlayerData* player = Player(who);
    if (!player) return nullptr;
    auto it = player->EntrustArr.find(slot);
    if (it == player->EntrustArr.end() || !it->second) {
        LogError(std::string(who) + ": no entrust in slot", slot);
        return nullptr;
    }
    const EntrustInfo* info = it->second.get();
    // Callers dereference these three pointers without testing them again, so each has to be
    // checked here.
    if (!info->cfg || !info->deliveryItem || !info->deliveryItem->itemCfg) {
        LogError(std::string(who) + ": the entrust in slot", slot, "has no entrust row or requested item");
        return nullptr;
    }
    return info;
}

std::optional<EntrustController::Delivery> EntrustController::EqualAboveRarityItems(std::int64_t slot) {
    const EntrustInfo* info = Slot(slot, "EntrustController.EqualAboveRarityItems");
    if (!info) return std::nullopt;
    // Slot has already returned null for a missing player, so no second test is needed.
    const PlayerData& player = *GameData::Player;
    const cfg_gen::item_row& asked = *info->deliveryItem->itemCfg;
    Delivery d;
    std::int64_t need = info->deliveryItem->num;
    if (info->cfg->type() == Enum::EntrustType::EtProduct) {
        // One product's grades lie on consecutive ids: the exact grade first.
        const std::int64_t higher = MaxStar() - asked.rarity();
        // With an asked id of 501 at rarity 2 and a top star of 4, ids 501 to 503 are tried. If 5
        // are needed and 2, 0 and 9 are held, the loop takes 2 of 501, enters nothing for 502 and
        // takes 3 of 503.
        for (std::int64_t i = 0; i <= higher; ++i) {
            const auto id = static_cast<std::int32_t>(asked.id() + i);
            const std::int64_t held = player.GetGoodsNum(id);
            if (held == 0) continue;
            const std::int64_t take = std::min(held, need);
            d.payItems[id] = take;
            d.total += take;
            need -= take;
            // Stops as soon as the count is met, so higher grades are not touched and get no entry
            // of 0.
            if (need == 0) break;
        }
    } else {
        const std::int64_t take = std::min(player.GetGoodsNum(asked.id()), need);
        d.payItems[asked.id()] = take;
        d.total = take;
        need -= take;
    }
    // Whatever was not taken is lacking, so total plus lacking equals the requested count on both
    // branches.
    d.lacking = need;
    return d;
}

std::string EntrustController::StarRow(const cfg_gen::item_row* item) {
    std::string stars;
    if (!item || item->item_type() != Enum::ItemType::ItProduct) return stars;
    const std::int64_t top = MaxStar();
    // Rarity 2 under a top of 5 gives two full stars, then one empty star at i = 3, where the loop
    // stops. Rarity 5 gives five full stars, and a higher rarity is cut off at the top.
    for (std::int64_t i = 1; i <= top; ++i) {
        if (item->rarity() >= i) {
            stars += "<sprite=0>";
            continue;
        }
        stars += "<sprite=1>";
        break;
    }
    return stars;
}

std::optional<std::int32_t> EntrustController::ListId(const std::string& list, std::int32_t npcIndex) {
    if (npcIndex < 0) return std::nullopt;
    std::size_t start = 0;
    // Each turn skips one bar. In "12|7|30", index 1 moves start to 3 and the entry ends at 4,
    // giving 7; index 3 runs out of bars and gives none.
    for (std::int32_t i = 0; i < npcIndex; ++i) {
        start = list.find('|', start);
        if (start == std::string::npos) return std::nullopt;
        ++start;
    }
    std::size_t end = list.find('|', start);
    if (end == std::string::npos) end = list.size();
    std::int32_t id = 0;
    auto [ptr, ec] = std::from_chars(list.data() + start, list.data() + end, id);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // ptr test is what refuses "7x". A number beyond 32 bits fails through ec.
    if (ec != std::errc() || ptr != list.data() + end || start == end) return std::nullopt;
    return id;
}

const cfg_gen::npc_row* EntrustController::NpcOf(const EntrustInfo& info) {
    // An info that did not come through Slot may have no row, so it is tested here.
    if (!info.cfg) return nullptr;
    const std::optional<std::int32_t> id = ListId(info.cfg->npc(), info.npcIndex);
    return id ? _cfg.get_npc(*id) : nullptr;
}

std::string EntrustController::DescText(const std::string& list, std::int32_t npcIndex) {
    const std::optional<std::int32_t> id = ListId(list, npcIndex);
    const cfg_gen::desc_row* row = id ? _cfg.get_desc(*id) : nullptr;
    return row ? row->desc() : std::string();
}

void EntrustController::Load() {
    MessageMgr::SetLateHandler<&EntrustController::EntrustGetDataLate>(Enum::Opcode::G2C_EntrustGetData);
    MessageMgr::SetLateHandler<&EntrustController::EntrustAccomplishLate>(Enum::Opcode::G2C_EntrustAccomplish);
    MessageMgr::SetLateHandler<&EntrustController::EntrustRefuseLate>(Enum::Opcode::G2C_EntrustRefuse);
}

// Must name the same opcodes as Load: an empty callback replaces each handler, so that none stays
// registered after the module is unloaded.
void EntrustController::Unload() {
    for (auto opcode : {Enum::Opcode::G2C_EntrustGetData, Enum::Opcode::G2C_EntrustAccomplish,
                        Enum::Opcode::G2C_EntrustRefuse})
        MessageMgr::SetLateHandler(opcode, MessageMgr::Callback());
}

}  // namespace layer

LAYER_MODULE("system/Town/EntrustController", &layer::EntrustController::Load, &layer::EntrustController::Unload);
