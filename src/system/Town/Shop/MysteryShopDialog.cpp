/*
 * Turns the shared timed shop screen into one that counts down to the end of an opening window.
 * The constructor picks the shop type and shopkeeper line; Refresh lets the base draw first, then
 * replaces NextTime with the window's end.
 */
#include "system/Town/Shop/MysteryShopDialog.h"

#include <cmath>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/math_extend.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Town/Shop/ShopKeeper.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

MysteryShopDialog::MysteryShopDialog() {
    Type = Enum::ShopType::StMysteryShop;
    NpcDialog = ShopKeeperLine("mysteriousDialog");
}

void MysteryShopDialog::Refresh() {
    ShopTimeRefresh::Refresh();
    const ShopInfo* shop = nullptr;
    // A missing player, a missing entry and an empty entry all end as a null shop, which is logged
    // below and leaves NextTime as the base set it.
    if (GameData::Player) {
        auto it = GameData::Player->Shops.find(Enum::ShopType::StMysteryShop);
        if (it != GameData::Player->Shops.end()) shop = it->second.get();
    }
    const std::optional<double> hours =
        GameData::GameDefine ? GameData::GameDefine->Number("mysteriousRemainTime") : std::nullopt;
    if (!shop)
        LogError("MysteryShopDialog.Refresh: the player holds no mystery shop");
    else if (!hours || !std::isfinite(*hours))
        LogError("MysteryShopDialog.Refresh: GameDefine.mysteriousRemainTime is not a number");
    else
        NextTime = math::SatAdd(shop->OpenTime, math::FloorInt(std::round(*hours * 3600)));
    // Runs last so that it works with the new NextTime; 1.5 hours, for example, puts that 5400
    // seconds after OpenTime.
    RefreshTime();
}

LAYER_REGISTER_CLASS(MysteryShopDialog);

LAYER_MODULE("system/Town/Shop/MysteryShopDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
