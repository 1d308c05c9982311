// A growth-step record: an item in a slot whose step only moves forward.
#pragma once

#include <cstdint>
#include <optional>

#include "config_tables/cfg.h"

namespace layer {

class CultureGrooveInfo;

class CultureObjInfo {
public:
    CultureObjInfo(CfgId itemId, const CultureGrooveInfo* groove);
    virtual ~CultureObjInfo() = default;

    // -1 for a lower step than the current one, -2 for the current one, 1 for a higher one.
    [[nodiscard]] int CanSwitchStep(std::int32_t step) const;
    // Moves to a higher step only.
    void SwitchStep(std::int32_t step);
    // The time the thing needs in its slot; none here.
    [[nodiscard]] virtual std::optional<std::int64_t> GetReqTime() const { return std::nullopt; }

    const cfg_gen::item_row* itemCfg;
    const CultureGrooveInfo* grooveInfo;
    std::int32_t Step = 0;
};

}  // namespace layer
