// An achievement's progress: whether it can be claimed, whether the
// achievement page lists it, and its sort key.
#pragma once

#include <cstdint>
#include <memory>

#include "config_tables/cfg.h"

namespace Veltara {
class AchievementEntryData;
}

namespace layer {

class AchievementInfo {
public:
    // None, with the record "nil _cfg.get_achievement" and the id, without a row.
    [[nodiscard]] static std::unique_ptr<AchievementInfo> Create(CfgId id, const Veltara::AchievementEntryData* entry);

    AchievementInfo(const cfg_gen::achievement_row& row, const Veltara::AchievementEntryData* entry);

    // State and progress; a change of IsAward fires RedDotRefresh with the handbook's function id.
    void UpdateData(const Veltara::AchievementEntryData* entry);

    [[nodiscard]] bool IsAward() const;
    [[nodiscard]] bool IsCompleted() const;
    [[nodiscard]] bool IsShow() const;
    [[nodiscard]] std::int64_t SortNumber() const;

    const cfg_gen::achievement_row* Cfg;
    std::int32_t state = 0;  // AchievementState
    std::int64_t value = 0;
};

}  // namespace layer
