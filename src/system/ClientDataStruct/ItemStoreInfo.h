// The capacity of one warehouse kind: slots in use, extensions bought and the
// capacity they give.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config_tables/cfg.h"

namespace Veltara {
class ItemStoreData;
}

namespace layer {

class ItemStoreInfo {
public:
    // The store row of that kind; none without one (the store logs the miss).
    [[nodiscard]] static std::unique_ptr<ItemStoreInfo> Create(CfgId kind, const Veltara::ItemStoreData* entry);

    ItemStoreInfo(const cfg_gen::store_row& row, const Veltara::ItemStoreData* entry);

    // Volume and extensions from the entry, then the capacity again; nothing without one.
    void UpdateData(const Veltara::ItemStoreData* entry);

    // The capacity equals the row's highest one (equality only).
    [[nodiscard]] bool IsReachCeiling() const;
    // "Volume/MaxVolume".
    [[nodiscard]] std::string ToString() const;

    const cfg_gen::store_row* Cfg;
    std::int32_t Type;
    std::int64_t Volume = 0;
    std::int64_t ExtendTimes = 0;
    std::int64_t MaxVolume = 0;
};

}  // namespace layer
