// A known alchemy formula: its proficiency and its refining records; and the
// refining success-rate and cost formulas.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "config_tables/cfg.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class FormulaData;
}

namespace layer {

class FormulaInfo {
public:
    // One refining record: its grade and its materials.
    struct Refining {
        std::int32_t stage = 0;  // RefiningStage
        ItemCountMap materials;
    };

    // None without a formula row (the store logs the miss).
    [[nodiscard]] static std::unique_ptr<FormulaInfo> Create(CfgId id, const Veltara::FormulaData* entry);

    FormulaInfo(const cfg_gen::formula_row& row, const Veltara::FormulaData* entry);

    // The four entry fields; nothing without an entry.
    void UpdateData(const Veltara::FormulaData* entry);

    [[nodiscard]] bool IsProficiencyMax() const;
    // A stored record of this grade with exactly these materials (logged as it looks).
    [[nodiscard]] bool IsAlreadyRefining(std::int32_t stage, const ItemCountMap& materials) const;
    // The record in use; null without one.
    [[nodiscard]] const Refining* UseRefining() const;
    // The record in use is perfect; false, with the record "useRefining", without one.
    [[nodiscard]] bool IsPerfect() const;

    // The success rate in ten-thousandths of refining the formula with an
    // elf of that (real Metallurgy) attribute; 0 without a formula row.
    [[nodiscard]] static double RefiningSuccessRate(CfgId formulaId, double attribute);
    // The gold price of a refining for the number of formulas the player
    // knows; callers take its whole part.
    [[nodiscard]] static double RefiningCost(std::int64_t count);

    const cfg_gen::formula_row* cfg;
    std::int64_t proficiency = 0;
    std::int64_t highest = 0;
    std::int64_t useRefiningUID = 0;
    std::optional<std::map<std::int64_t, Refining>> refinings;
};

}  // namespace layer
