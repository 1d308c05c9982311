// One slot of the town's entrust board: what to deliver, what it pays, when
// it is refreshed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config_tables/cfg.h"
#include "system/ClientDataStruct/GoodsInfo.h"

namespace Veltara {
class EntrustData;
}

namespace layer {

class EntrustInfo {
public:
    // None, with the record "nil _cfg.get_entrust" and the id, without an entrust row.
    [[nodiscard]] static std::unique_ptr<EntrustInfo> Create(const Veltara::EntrustData* entry);

    EntrustInfo(const cfg_gen::entrust_row& row, const Veltara::EntrustData* entry);

    // Every field from the entry, the row looked up again; nothing without an
    // entry.
    void UpdateData(const Veltara::EntrustData* entry);

    // Null after an update that names an entrust without a row.
    const cfg_gen::entrust_row* cfg;
    std::int32_t gearPos = 0;
    std::int32_t npcIndex = 0;  // from 0, in the row's NPC list
    std::unique_ptr<GoodsInfo> deliveryItem;
    std::vector<std::unique_ptr<GoodsInfo>> rewardItemArr;
    std::int64_t refreshTime = 0;
};

}  // namespace layer
