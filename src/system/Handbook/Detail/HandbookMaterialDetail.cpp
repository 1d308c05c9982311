/*
 * Fills the detail views of materials and plants. Both take the picture and description from the
 * item table and the speciality from their own table, all looked up by the entry's ID.
 */
#include "system/Handbook/Detail/HandbookMaterialDetail.h"

#include "cfg_msg/item.pb.h"
#include "cfg_msg/material.pb.h"
#include "cfg_msg/plant.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameDefineData.h"

namespace layer {

namespace {
// The item row of an entry, or null with a record naming the view.
const cfg_gen::item_row* ItemOf(const HandBookEntry& entry, std::string_view view) {
    const cfg_gen::item_row* item = entry.ItemCfg();
    if (!item) LogError(std::string(view) + ".Refresh: no item row for entry", entry.ID);
    return item;
}
}  // namespace

void HandbookMaterialDetail::Refresh(std::int32_t type, std::int32_t num) {
    const HandBookEntry* entry = ShownEntry(type, num);
    // ShownEntry has already logged a missing entry, so ItemOf runs just for a found one and a
    // failure leaves one record, not two. Either failure returns before RefreshBase and leaves the
    // view's earlier content.
    const cfg_gen::item_row* item = entry ? ItemOf(*entry, ClassName()) : nullptr;
    if (!item) return;
    const cfg_gen::material_row* material = _cfg.get_material(entry->ID);
    // The material row is optional: without it the speciality is set to an empty text, which also
    // clears that of the entry shown before.
    RefreshBase(entry->Num, entry->Name, item->icon(), item->desc(),
                material ? GameDefineData::SpecialityStr(material->sort()) : "");
}

// Same steps as the material view, with the land taken from the plant row.
void HandbookPlantDetail::Refresh(std::int32_t type, std::int32_t num) {
    const HandBookEntry* entry = ShownEntry(type, num);
    const cfg_gen::item_row* item = entry ? ItemOf(*entry, ClassName()) : nullptr;
    if (!item) return;
    const cfg_gen::plant_row* plant = _cfg.get_plant(entry->ID);
    RefreshBase(entry->Num, entry->Name, item->icon(), item->desc(),
                plant ? GameDefineData::SpecialityStr(plant->sort()) : "");
}

LAYER_REGISTER_CLASS(HandbookMaterialDetail);
LAYER_REGISTER_CLASS(HandbookPlantDetail);
LAYER_MODULE("system/Handbook/Detail/HandbookMaterialDetail", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
