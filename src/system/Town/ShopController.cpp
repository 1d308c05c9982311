/*
 * Applies shop replies to the player state and then tells the screens. While the town is current,
 * the callbacks store the data first and raise a trigger second, so that a listener reads the new
 * records; the late handlers share the storing helpers but raise nothing. ShopGoods is one list
 * for whichever shop was sorted last, and a purchase reply's index is a position in it.
 */
#include "system/Town/ShopController.h"

#include <algorithm>

#include "cfg_msg/pot.pb.h"
#include "client/shop.pb.h"
#include "host/Veltara/SoundManager.h"
#include "config_tables/cfg.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ErrorSign.h"

namespace layer {

namespace {

PlayerData* Player(std::string_view who) {
    PlayerData* player = GameData::Player.get();
    if (!player) LogError(std::string(who) + ": no player state");
    return player;
}

// What a purchase changed: the whole shop when the reply carries it, else
// the one goods entry. True when the whole shop was replaced.
bool ApplyBuy(PlayerData& player, const Veltara::G2C_ShopBuy& msg, std::string_view who) {
    // The change block is applied before the rest of the reply is looked at, so it counts even
    // when neither shop nor goods follows.
    if (msg.has_changedata()) player.ChangeData(&msg.changedata());
    if (msg.has_shop()) {
        player.UpdateShopData(&msg.shop());
        return true;
    }
    if (!msg.has_goods()) {
        LogError(std::string(who) + ": the reply carries neither shop nor goods; type", msg.type(), "idx", msg.idx());
        return false;
    }
    player.UpdateShopGoodsData(msg.type(), &msg.goods());
    return false;
}

bool ApplyRefresh(PlayerData& player, const Veltara::G2C_ShopRefreshGoods& msg, std::string_view who) {
    if (msg.has_changedata()) player.ChangeData(&msg.changedata());
    // False here means no event: ShopRefreshGoodsCB reads the shop's type only after a true
    // result.
    if (!msg.has_shop()) {
        LogError(std::string(who) + ": the reply carries no shop");
        return false;
    }
    player.UpdateShopData(&msg.shop());
    return true;
}

}  // namespace

void ShopController::SortShopGoods(std::int32_t type) {
    const ShopInfo* shop = nullptr;
    if (GameData::Player) {
        auto it = GameData::Player->Shops.find(type);
        if (it != GameData::Player->Shops.end()) shop = it->second.get();
    }
    if (!shop) {
        LogError("ShopController.SortShopGoods: the player holds no shop of type", type);
        return;
    }
    struct Key {
        bool discount;
        std::int32_t id;
    };
    // Ids 3, 5, 8 and 9 with 5 and 9 discounted end up as 5, 9, 3, 8. Null records are skipped.
    std::vector<Key> keys;
    keys.reserve(shop->ShopGoodses.size());
    for (const auto& [id, goods] : shop->ShopGoodses)
        if (goods) keys.push_back({goods->IsDiscount(), id});
    // The map gives ascending ids; a stable partition keeps them within each group.
    std::stable_partition(keys.begin(), keys.end(), [](const Key& k) { return k.discount; });
    ShopGoods.clear();
    ShopGoods.reserve(keys.size());
    for (const Key& k : keys) ShopGoods.push_back(k.id);
}

// Overwrites the same list the town shops use, so positions from an earlier sort no longer hold.
void ShopController::SortPotGoods() {
    ShopGoods.clear();
    for (const auto& row : _cfg.pot)
        if (row.level() == 1) ShopGoods.push_back(row.pot_id());
}

void ShopController::ShopGetDataCB(const Veltara::G2C_ShopGetData& msg) {
    PlayerData* player = Player("ShopController.ShopGetDataCB");
    if (!player) return;
    if (!msg.has_shop()) {
        LogError("ShopController.ShopGetDataCB: the reply carries no shop");
        return;
    }
    // The record must be held before the event and before OpenShop, since SortShopGoods can list
    // only a shop the player already holds.
    player->UpdateShopData(&msg.shop());
    TriggerMgr::Trigger(Enum::TriggerMgr::TownShopRefresh, {msg.shop().type()});
    JumpController::OpenShop(msg.shop().type());
}

void ShopController::ShopBuyCB(const Veltara::G2C_ShopBuy& msg) {
    // Played before the player check, so the sound does not depend on a player state.
    Veltara::SoundManager::Instance().PlayAudioEffect(kBuySound);
    PlayerData* player = Player("ShopController.ShopBuyCB");
    if (!player) return;
    // A replaced shop can alter the whole grid, so its event carries the type alone; a single
    // goods entry also names its cell.
    if (ApplyBuy(*player, msg, "ShopController.ShopBuyCB"))
        TriggerMgr::Trigger(Enum::TriggerMgr::TownShopRefresh, {msg.type()});
    else if (msg.has_goods()) {
        // The goods record is kept either way; no cell stands at such an index.
        if (msg.idx() < 0 || msg.idx() >= static_cast<std::int64_t>(ShopGoods.size()))
            LogError("ShopController.ShopBuyCB: the echoed index", msg.idx(), "is outside the",
                     static_cast<std::int64_t>(ShopGoods.size()), "goods of shop", msg.type());
        // Raised even when the index was just recorded as out of range. With 6 goods, indices 0 to
        // 5 are in range and 6 is recorded.
        TriggerMgr::Trigger(Enum::TriggerMgr::TownShopGoodsRefresh, {msg.type(), msg.idx()});
    }
    // Follows each purchase reply that found a player state, whichever branch ran.
    MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::buySuccess));
}

void ShopController::ShopRefreshGoodsCB(const Veltara::G2C_ShopRefreshGoods& msg) {
    PlayerData* player = Player("ShopController.ShopRefreshGoodsCB");
    if (player && ApplyRefresh(*player, msg, "ShopController.ShopRefreshGoodsCB"))
        TriggerMgr::Trigger(Enum::TriggerMgr::TownShopRefresh, {msg.shop().type()});
}

void ShopController::ShopBuyLate(const Veltara::G2C_ShopBuy& msg) {
    if (PlayerData* player = Player("ShopController.ShopBuyLate")) ApplyBuy(*player, msg, "ShopController.ShopBuyLate");
}

void ShopController::ShopRefreshGoodsLate(const Veltara::G2C_ShopRefreshGoods& msg) {
    if (PlayerData* player = Player("ShopController.ShopRefreshGoodsLate"))
        ApplyRefresh(*player, msg, "ShopController.ShopRefreshGoodsLate");
}

// The jump controller gets the sorter as a function pointer, so it reaches this module only
// between Load and Unload.
void ShopController::Load() {
    JumpController::SetShopGoodsSorter(&ShopController::SortShopGoods);
    MessageMgr::SetLateHandler<&ShopController::ShopBuyLate>(Enum::Opcode::G2C_ShopBuy);
    MessageMgr::SetLateHandler<&ShopController::ShopRefreshGoodsLate>(Enum::Opcode::G2C_ShopRefreshGoods);
}

// Undoes Load: an empty callback takes the place of each late handler, and the list is emptied so
// that no ids outlast the module.
void ShopController::Unload() {
    JumpController::SetShopGoodsSorter(nullptr);
    ShopGoods.clear();
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_ShopBuy, MessageMgr::Callback());
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_ShopRefreshGoods, MessageMgr::Callback());
}

}  // namespace layer

LAYER_MODULE("system/Town/ShopController", &layer::ShopController::Load, &layer::ShopController::Unload);
