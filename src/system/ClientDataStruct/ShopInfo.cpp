/*
 * Keeps a shop's times and owns its goods slots by goods id. A full update empties the map and
 * sends the goods through UpdateGoodsData, which can also be called alone to change one slot.
 */
#include "system/ClientDataStruct/ShopInfo.h"

#include "client_common/player.pb.h"
#include "util/tavu/TimeUtil.h"

namespace layer {

std::unique_ptr<ShopInfo> ShopInfo::Create(const Veltara::ShopData* entry) { return std::make_unique<ShopInfo>(entry); }

ShopInfo::ShopInfo(const Veltara::ShopData* entry) { UpdateData(entry); }

void ShopInfo::UpdateData(const Veltara::ShopData* entry) {
    if (!entry) return;
    Type = entry->type();
    OpenTime = entry->opentime();
    NextTime = entry->nexttime();
    // Destroys the old slots, so pointers to them must not be kept across an update.
    ShopGoodses.clear();
    for (const auto& goods : entry->shopgoodses()) UpdateGoodsData(&goods);
}

void ShopInfo::UpdateGoodsData(const Veltara::ShopGoodsData* goods) {
    if (!goods) return;
    auto found = ShopGoodses.find(goods->cfgid());
    if (found != ShopGoodses.end()) {
        // Updated in place: a goods id listed twice ends with the later numbers.
        found->second->UpdateData(goods);
        return;
    }
    if (auto created = ShopGoodsInfo::Create(goods->cfgid(), goods)) ShopGoodses.emplace(goods->cfgid(), std::move(created));
}

bool ShopInfo::IsInNextTime() const { return NextTime <= TimeUtil::GetServerSecond(); }

}  // namespace layer
