// One cultivation slot: its row, its page and position, whether it is open,
// and the pot standing in it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "config_tables/cfg.h"
#include "system/ClientDataStruct/CulturePot.h"

namespace Veltara {
class CultureGrooveData;
}

namespace layer {

class CultureGrooveInfo {
public:
    // Always a record.
    [[nodiscard]] static std::unique_ptr<CultureGrooveInfo> Create(const Veltara::CultureGrooveData* entry);

    explicit CultureGrooveInfo(const Veltara::CultureGrooveData* entry);

    // Nothing for an entry of place 0. The slot's pot record is kept for as
    // long as the slot has a pot, and dropped with an entry without one.
    void UpdateData(const Veltara::CultureGrooveData* entry);

    // Open, with a pot that has a ripe crop.
    [[nodiscard]] bool CanHarvest() const;

    // Page and position (both from 1) of a place number; none, with an error
    // record, while the slots per page are not a positive number.
    [[nodiscard]] static std::optional<std::pair<std::int32_t, std::int32_t>> PageAndPosition(std::int64_t place);

    const cfg_gen::plant_place_row* Cfg = nullptr;
    std::int32_t TabIdx = 0;
    std::int32_t PosIdx = 0;
    bool Unlock = false;
    std::unique_ptr<layer::CulturePot> CulturePot;
};

}  // namespace layer
