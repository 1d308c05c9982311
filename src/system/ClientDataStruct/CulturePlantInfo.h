// A plant as a growth-step record: seeding, growth, maturity.
#pragma once

#include <cstdint>
#include <optional>

#include "system/ClientDataStruct/CultureObjInfo.h"

namespace layer {

namespace Enum::CulturePlantInfo::Step {
inline constexpr std::int32_t Seeding = 1;
inline constexpr std::int32_t Growth = 2;
inline constexpr std::int32_t Maturity = 3;
}  // namespace Enum::CulturePlantInfo::Step

class CulturePlantInfo : public CultureObjInfo {
public:
    // The item row is that of the plant's seed_id.
    CulturePlantInfo(const cfg_gen::plant_row& seed, const CultureGrooveInfo* groove);

    // The plant's ripening time: the pot rows carry no time reduction, so the
    // whole harvest_time.
    [[nodiscard]] std::optional<std::int64_t> GetReqTime() const override;

    const cfg_gen::plant_row* seedCfg;
};

}  // namespace layer
