// The player state: gathering areas, cultivation slots, plant unlocks and pot
// placement ranges.
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/MessageMapOrder.h"

namespace layer {

// Gathering --------------------------------------------------------------------------

void PlayerData::GatherChangeData(const Veltara::GathersChangeData* gathersChange) {
    // Unlock records are applied before elf changes, so an area present in both maps ends with its
    // elf-change record. The map keys set just the walking order; UpdateGatherArea files each area
    // under its own type().
    if (!gathersChange) return;
    for (const auto& [key, area] : InKeyOrder(gathersChange->unlockareamap())) UpdateGatherArea(area);
    for (const auto& [key, area] : InKeyOrder(gathersChange->elfchangeareamap())) UpdateGatherArea(area);
}

void PlayerData::UpdateGatherInfo(const Veltara::GatherClientData* gathers) {
    if (!gathers) return;
    DayElement = gathers->landinelementday();
    // Emptying first drops the areas that the new record no longer lists, where GatherChangeData
    // merges into what is held. Every GatherAreaInfo pointer taken earlier is dead after this call
    // and must be looked up again.
    ClearGatherAreas();
    for (const auto& [key, area] : InKeyOrder(gathers->areamap())) UpdateGatherArea(area);
}

void PlayerData::UpdateGatherArea(const Veltara::GatherAreaData& area) {
    // A known area is updated in its existing object, so pointers to it survive a change block.
    // The key is the area's type, which IsNextUnlockArea relies on when it counts up from 1.
    auto held = GatherAreaDic.find(area.type());
    if (held != GatherAreaDic.end())
        held->second->UpdateData(&area);
    else
        GatherAreaDic.emplace(area.type(), std::make_unique<GatherAreaInfo>(&area));
}

void PlayerData::ClearGatherAreas() { GatherAreaDic.clear(); }

// Cultivation ------------------------------------------------------------------------

void PlayerData::CultureChangeData(const Veltara::CultureChangeData* cultureChange) {
    if (!cultureChange) return;
    for (const auto& [key, record] : InKeyOrder(cultureChange->plantlockchangemap())) UpdatePlantUnlockInfo(record);
    // The slot comes from the record's cfgid, not from the map key; a record for which
    // PageAndPosition gives nothing is skipped.
    for (const auto& [key, record] : InKeyOrder(cultureChange->groovechangemap()))
        if (const auto at = CultureGrooveInfo::PageAndPosition(record.cfgid())) UpdateGrooveData(at->first, at->second, record);
}

void PlayerData::UpdateCultures(const Veltara::CultureData* cultures) {
    if (!cultures) return;
    // The three parts differ in how they apply: grooves merge into CultureGrooveTable, so a slot
    // missing from the record stays, while pot ranges and plant unlocks are cleared and rebuilt.
    UpdateGrooveDatas(cultures->groovesmap());
    UpdatePotPutMap(cultures->potputmap());
    UpdatePlantUnlockMap(cultures->plantunlockmap());
    LastUnlockIdx = cultures->lastunlockidx();
}

void PlayerData::UpdateGrooveDatas(const ProtoMap<std::int32_t, Veltara::CultureGrooveData>& grooves) {
    for (const auto& [key, record] : InKeyOrder(grooves))
        if (const auto at = CultureGrooveInfo::PageAndPosition(record.cfgid())) UpdateGrooveData(at->first, at->second, record);
}

void PlayerData::UpdateGrooveData(std::int32_t page, std::int32_t position, const Veltara::CultureGrooveData& record) {
    // The index operator creates the page when it is missing, so every path that adds no slot has
    // to undo that.
    auto& slots = CultureGrooveTable[page];
    auto held = slots.find(position);
    if (held != slots.end()) {
        held->second->UpdateData(&record);
        return;
    }
    // A record of place 0 changes nothing, so it makes no slot either.
    if (record.cfgid() == 0) {
        // For page 3 without slots, the lookup above has just made an empty page 3, and this
        // removes it again; a page with other slots stays. The erase also ends the life of the
        // slots reference, so nothing may use it before the return.
        if (slots.empty()) CultureGrooveTable.erase(page);
        return;
    }
    slots.emplace(position, CultureGrooveInfo::Create(&record));
}

void PlayerData::UpdatePotPutMap(const ProtoMap<std::int32_t, Veltara::CulturePotPutData>& potPutMap) {
    // Since the map is emptied first, each key takes the creating branch of UpdatePotPutInfo, and
    // this is how a range gets new bounds. Earlier CulturePotPutInfo pointers end here.
    PotPutDic.clear();
    for (const auto& [key, record] : InKeyOrder(potPutMap)) UpdatePotPutInfo(key, record);
}

void PlayerData::UpdatePotPutInfo(std::int32_t key, const Veltara::CulturePotPutData& record) {
    auto held = PotPutDic.find(key);
    if (held != PotPutDic.end()) {
        // A held range takes over just the current count; begainid and endid of the record are
        // ignored, because the bounds are set at creation.
        held->second->UpdatePotPutNum(record.curputnum());
        return;
    }
    PotPutDic.emplace(key, std::make_unique<CulturePotPutInfo>(record.curputnum(), record.begainid(), record.endid()));
}

void PlayerData::UpdatePlantUnlockMap(const ProtoMap<std::int32_t, Veltara::CulturePlantlockData>& plantUnlockMap) {
    PlantUnlockMap.clear();
    for (const auto& [key, record] : InKeyOrder(plantUnlockMap)) UpdatePlantUnlockInfo(record);
}

void PlayerData::UpdatePlantUnlockInfo(const Veltara::CulturePlantlockData& record) {
    // A locked plant is stored as false rather than left out, so readers must test the value and
    // not the presence of the key. If two records name the same plant, the one with the higher map
    // key wins.
    PlantUnlockMap[record.plantcfgid()] = record.unlock();
}

// Pot placement ----------------------------------------------------------------------

void PlayerData::PutInfoMaxNumRefresh() {
    for (auto& [key, range] : PotPutDic) range->MaxNumRefresh();
}

CulturePotPutInfo* PlayerData::GetPotPutInfo(std::int64_t potId) {
    // Ranges are tried in key order, so if two overlapped, the lower key would answer. PotPutDic
    // keeps ownership of the returned range.
    for (auto& [key, range] : PotPutDic)
        if (range->Contain(potId)) return range.get();
    // The miss path copies all ranges into a printable record, so the log shows what the id was
    // compared with.
    auto dump = std::make_shared<ValueRecord>();
    for (const auto& [key, range] : PotPutDic) {
        auto fields = std::make_shared<ValueRecord>();
        fields->entries = {{"BegainId", range->BegainId},
                           {"CurPutNum", range->CurPutNum},
                           {"EndId", range->EndId},
                           {"MaxPutNum", range->MaxPutNum}};
        dump->entries.emplace_back(Value(key), Value(fields));
    }
    LogError("not find put info. id: " + IntegerText(potId) + "; putDic: " + tableToStr(Value(dump)));
    return nullptr;
}

}  // namespace layer
