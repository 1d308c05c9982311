// One goods slot of a shop: its row, the count per purchase, purchases made
// and the price factor.
#pragma once

#include <cstdint>
#include <memory>

#include "config_tables/cfg.h"

namespace Veltara {
class ShopGoodsData;
}

namespace layer {

class ShopGoodsInfo {
public:
    // None without a shop goods row (the store logs the miss).
    [[nodiscard]] static std::unique_ptr<ShopGoodsInfo> Create(CfgId goodsId, const Veltara::ShopGoodsData* entry);

    ShopGoodsInfo(const cfg_gen::shop_goods_row& row, const Veltara::ShopGoodsData* entry);

    void UpdateData(const Veltara::ShopGoodsData* entry);

    // Below the full price (10000).
    [[nodiscard]] bool IsDiscount() const { return Discount < 10000; }

    const cfg_gen::shop_goods_row* Cfg;
    std::int64_t Num = 0;
    std::int64_t BuyTimes = 0;
    std::int64_t Discount = 0;
};

}  // namespace layer
