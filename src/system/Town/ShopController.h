// The shops' reply handlers, registered by the town controller while the
// town is current. A purchase or refresh reply that arrives once the town
// was left still applies its change block and shop record, through the late
// handlers set when the module loads, and opens nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace Veltara {
class G2C_ShopGetData;
class G2C_ShopBuy;
class G2C_ShopRefreshGoods;
}  // namespace Veltara

namespace layer {

class ShopController {
public:
    ShopController() = delete;

    static constexpr const char* kBuySound = "sounds/purchase.mp3";

    // Stores the shop, tells the open shop, then opens it.
    static void ShopGetDataCB(const Veltara::G2C_ShopGetData& msg);
    // The sound, the change block, the shop or the one goods entry, the
    // refresh event and the success notice.
    static void ShopBuyCB(const Veltara::G2C_ShopBuy& msg);
    // The change block and the shop, then the refresh event.
    static void ShopRefreshGoodsCB(const Veltara::G2C_ShopRefreshGoods& msg);

    // The goods every open shop grid reads: grid cell i (0-based) shows entry
    // i. Ids, looked up at each draw, because a whole-shop reply rebuilds the
    // goods map under the list: goods ids of a town shop, pot ids for the pot
    // shop.
    static inline std::vector<std::int32_t> ShopGoods;
    // ShopGoods from the held shop of that type: discounted goods first, then
    // by goods id. Without such a shop an error record and the list unchanged.
    static void SortShopGoods(std::int32_t type);
    // ShopGoods as the pot shop lists it: the id of every pot row of level 1,
    // in table order.
    static void SortPotGoods();

    // The player-state steps alone, for replies the town no longer takes.
    static void ShopBuyLate(const Veltara::G2C_ShopBuy& msg);
    static void ShopRefreshGoodsLate(const Veltara::G2C_ShopRefreshGoods& msg);

    // Module load and unload.
    static void Load();
    static void Unload();
};

}  // namespace layer
