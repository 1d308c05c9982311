// A held item (or an item offered: an entrust's delivery and rewards, refining
// materials): its item row and a count.
#pragma once

#include <cstdint>
#include <memory>

#include "config_tables/cfg.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class ItemData;
}

namespace layer {

class GoodsInfo {
public:
    // The record of an item row; none, with the record "_cfg.item not exist"
    // and the id, when the item table has no such row. Without an entry the
    // count stays 0.
    [[nodiscard]] static std::unique_ptr<GoodsInfo> Create(CfgId id, const Veltara::ItemData* entry = nullptr);

    GoodsInfo(const cfg_gen::item_row& row, const Veltara::ItemData* entry);

    // The count from the entry; nothing without one. The tally is not used:
    // the player state counts gains itself.
    void UpdateData(const Veltara::ItemData* entry, DropData* dropData = nullptr);

    [[nodiscard]] std::int32_t ItemType() const;
    [[nodiscard]] bool CanRemoveNum(std::int64_t n) const { return num >= n; }

    const cfg_gen::item_row* itemCfg;
    std::int64_t num = 0;
};

}  // namespace layer
