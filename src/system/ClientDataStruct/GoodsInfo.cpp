/*
 * Binds an item id to its table row and a count taken from entries. Create looks the row up before
 * building anything, so a record made through it has a row behind itemCfg.
 */
#include "system/ClientDataStruct/GoodsInfo.h"

#include "cfg_msg/item.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"

namespace layer {

std::unique_ptr<GoodsInfo> GoodsInfo::Create(CfgId id, const Veltara::ItemData* entry) {
    const cfg_gen::item_row* row = _cfg.get_item(id);
    if (!row) {
        LogError("_cfg.item not exist", id.ToValue());
        return nullptr;
    }
    return std::make_unique<GoodsInfo>(*row, entry);
}

GoodsInfo::GoodsInfo(const cfg_gen::item_row& row, const Veltara::ItemData* entry) : itemCfg(&row) { UpdateData(entry); }

void GoodsInfo::UpdateData(const Veltara::ItemData* entry, DropData*) {
    if (!entry) return;
    // The count is overwritten, not added to: with 5 held, an entry of 3 leaves 3.
    num = entry->num();
}

std::int32_t GoodsInfo::ItemType() const { return itemCfg->item_type(); }

}  // namespace layer
