/*
 * Pairs a shop goods row with the changing numbers of its slot. An update overwrites those numbers
 * and leaves the row alone.
 */
#include "system/ClientDataStruct/ShopGoodsInfo.h"

#include "cfg_msg/shop_goods.pb.h"
#include "client_common/player.pb.h"

namespace layer {

std::unique_ptr<ShopGoodsInfo> ShopGoodsInfo::Create(CfgId goodsId, const Veltara::ShopGoodsData* entry) {
    const cfg_gen::shop_goods_row* row = _cfg.get_shop_goods(goodsId);
    if (!row) return nullptr;
    return std::make_unique<ShopGoodsInfo>(*row, entry);
}

ShopGoodsInfo::ShopGoodsInfo(const cfg_gen::shop_goods_row& row, const Veltara::ShopGoodsData* entry) : Cfg(&row) {
    UpdateData(entry);
}

void ShopGoodsInfo::UpdateData(const Veltara::ShopGoodsData* entry) {
    if (!entry) return;
    Num = entry->num();
    BuyTimes = entry->buytimes();
    // Counted in parts of 10000: 8000 makes IsDiscount true, 10000 makes it false.
    Discount = entry->discount();
}

}  // namespace layer
