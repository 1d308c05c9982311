// A shop: its refresh times and its goods slots by goods id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "system/ClientDataStruct/ShopGoodsInfo.h"

namespace Veltara {
class ShopData;
class ShopGoodsData;
}  // namespace Veltara

namespace layer {

class ShopInfo {
public:
    // Always a record.
    [[nodiscard]] static std::unique_ptr<ShopInfo> Create(const Veltara::ShopData* entry);

    explicit ShopInfo(const Veltara::ShopData* entry);

    // Type and times, then the goods map rebuilt from the entry's goods in order.
    void UpdateData(const Veltara::ShopData* entry);
    // Updates the goods slot of the entry's goods id, or adds it (not for a
    // goods id without a row); nothing without an entry.
    void UpdateGoodsData(const Veltara::ShopGoodsData* goods);
    // The refresh is due.
    [[nodiscard]] bool IsInNextTime() const;

    std::int32_t Type = 0;  // ShopType
    std::int64_t OpenTime = 0;
    std::int64_t NextTime = 0;
    std::map<std::int32_t, std::unique_ptr<ShopGoodsInfo>> ShopGoodses;
};

}  // namespace layer
