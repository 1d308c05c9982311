// A gathering area: open or not, its elf team, its exploration times and the
// cost tables of its row. A holder in the elves' in-work registration: its
// elves are at work while it is explored.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config_tables/cfg.h"

namespace Veltara {
class GatherAreaData;
}

namespace layer {

class ElfInfo;

class GatherAreaInfo {
public:
    explicit GatherAreaInfo(const Veltara::GatherAreaData* entry);
    // An area that goes away takes its registrations off its team.
    ~GatherAreaInfo();
    GatherAreaInfo(const GatherAreaInfo&) = delete;
    GatherAreaInfo& operator=(const GatherAreaInfo&) = delete;

    // Type, row and cost lists (an entry of area id 0 keeps the row), the
    // team and its registrations, the times.
    void UpdateData(const Veltara::GatherAreaData* entry);

    [[nodiscard]] bool IsUnLock() const { return Cfg != nullptr; }
    [[nodiscard]] bool IsExplored() const { return StartTime > 0; }
    [[nodiscard]] bool IsOver(std::int64_t seconds) const { return IsExplored() && seconds >= OverTime; }
    // The in-work test: none, with an error record, for an elf that is not
    // gathering or not in the team.
    [[nodiscard]] std::optional<bool> IsElfInWork(const ElfInfo& elf) const;

    // Drops every reference to an elf that leaves the player's elves.
    void ForgetElf(ElfInfo* elf);

    std::int32_t Type = 0;
    const cfg_gen::area_row* Cfg = nullptr;
    std::vector<double> ElfNumFactor;  // by team size, from 1
    std::vector<double> GetCostList;   // by gear, from 1
    std::vector<ElfInfo*> ElfArr;
    std::int64_t StartTime = 0;
    std::int64_t OverTime = 0;
    std::int64_t PassTimes = 0;
};

}  // namespace layer
