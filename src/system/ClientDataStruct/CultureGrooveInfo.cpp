/*
 * Mirrors one culture slot from its message: config row, page and position, unlock flag and the
 * pot in it. Creation and later updates share UpdateData.
 */
#include "system/ClientDataStruct/CultureGrooveInfo.h"

#include "cfg_msg/plant_place.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"

namespace layer {

std::unique_ptr<CultureGrooveInfo> CultureGrooveInfo::Create(const Veltara::CultureGrooveData* entry) {
    return std::make_unique<CultureGrooveInfo>(entry);
}

CultureGrooveInfo::CultureGrooveInfo(const Veltara::CultureGrooveData* entry) { UpdateData(entry); }

void CultureGrooveInfo::UpdateData(const Veltara::CultureGrooveData* entry) {
    // Without an entry or a config id, everything keeps its earlier value.
    if (!entry || entry->cfgid() == 0) return;
    Cfg = _cfg.get_plant_place(entry->cfgid());
    // Without a row the slot still sits where its place number puts it.
    if (const auto at = PageAndPosition(Cfg ? Cfg->place() : entry->cfgid())) {
        TabIdx = at->first;
        PosIdx = at->second;
    }
    Unlock = entry->unlock();
    if (entry->has_pot()) {
        // An existing pot is updated in place, so it remains the same object. The class needs its
        // layer:: prefix because the member of that name hides it.
        if (CulturePot)
            CulturePot->UpdateData(&entry->pot());
        else
            CulturePot = std::make_unique<layer::CulturePot>(&entry->pot());
    } else {
        CulturePot.reset();
    }
}

// The pot is tested before use, since an empty slot has none.
bool CultureGrooveInfo::CanHarvest() const { return Unlock && CulturePot && CulturePot->CanHarvest(); }

std::optional<std::pair<std::int32_t, std::int32_t>> CultureGrooveInfo::PageAndPosition(std::int64_t place) {
    const std::int64_t n = GameData::GameDefine->Integer("placePerPage").value_or(0);
    if (n <= 0) {
        LogError("placePerPage is not a positive number:", n);
        return std::nullopt;
    }
    // Floor division, so that a place below 1 cannot read as page 1.
    auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    // Both results count from 1. With 6 places per page, place 6 gives page 1, position 6, and
    // place 7 gives page 2, position 1.
    const std::int64_t page = floorDiv(place + n - 1, n);
    const std::int64_t position = place - 1 - floorDiv(place - 1, n) * n + 1;
    return std::pair{std::int32_t(page), std::int32_t(position)};
}

}  // namespace layer
