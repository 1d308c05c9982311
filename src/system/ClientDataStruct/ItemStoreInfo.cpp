/*
 * Ties a warehouse kind to its store row and works out the capacity from the extensions an entry
 * reports.
 */
#include "system/ClientDataStruct/ItemStoreInfo.h"

#include "cfg_msg/store.pb.h"
#include "client_common/player.pb.h"

namespace layer {

std::unique_ptr<ItemStoreInfo> ItemStoreInfo::Create(CfgId kind, const Veltara::ItemStoreData* entry) {
    const cfg_gen::store_row* row = _cfg.get_store(kind);
    if (!row) return nullptr;
    return std::make_unique<ItemStoreInfo>(*row, entry);
}

ItemStoreInfo::ItemStoreInfo(const cfg_gen::store_row& row, const Veltara::ItemStoreData* entry)
    : Cfg(&row), Type(row.store_id()) {
    UpdateData(entry);
}

void ItemStoreInfo::UpdateData(const Veltara::ItemStoreData* entry) {
    if (!entry) return;
    Volume = entry->volume();
    ExtendTimes = entry->extendtimes();
    // With initial_grid 20, add_grid 5 and ExtendTimes 3 the capacity is 20 + 3 * 5 = 35. This has
    // to follow the ExtendTimes assignment, or it would use the previous count.
    MaxVolume = Cfg->initial_grid() + ExtendTimes * Cfg->add_grid();
}

bool ItemStoreInfo::IsReachCeiling() const { return MaxVolume == Cfg->max_grid(); }

std::string ItemStoreInfo::ToString() const { return IntegerText(Volume) + "/" + IntegerText(MaxVolume); }

}  // namespace layer
