#include "system/ClientDataStruct/EntrustInfo.h"

#include "cfg_msg/entrust.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"

namespace layer {

std::unique_ptr<EntrustInfo> EntrustInfo::Create(const Veltara::EntrustData* entry) {
    if (!entry) return nullptr;
    const cfg_gen::entrust_row* row = _cfg.get_entrust(entry->cfgid());
    if (!row) {
        LogError("nil _cfg.get_entrust", entry->cfgid());
        return nullptr;
    }
    return std::make_unique<EntrustInfo>(*row, entry);
}

EntrustInfo::EntrustInfo(const cfg_gen::entrust_row& row, const Veltara::EntrustData* entry) : cfg(&row) {
    UpdateData(entry);
}

void EntrustInfo::UpdateData(const Veltara::EntrustData* entry) {
    if (!entry) return;
    // The row of the entry's entrust, looked up again: an entrust without a row
    // leaves the slot without one (the store logs the miss), never with the
    // texts of the entrust it held before.
    cfg = _cfg.get_entrust(entry->cfgid());
    gearPos = entry->gearpos();
    npcIndex = entry->npcindex();
    refreshTime = entry->refreshtime();
    deliveryItem = entry->has_deliveryitem() ? GoodsInfo::Create(entry->deliveryitem().cfgid(), &entry->deliveryitem())
                                             : nullptr;
    rewardItemArr.clear();
    for (const auto& item : entry->rewarditems())
        if (auto goods = GoodsInfo::Create(item.cfgid(), &item)) rewardItemArr.push_back(std::move(goods));
}

}  // namespace layer
