// What the check-in tip needs of the check-in reward cell: the grid cell of
// the check-in dialog, bound on the tip's envoy_item, implements it.
#pragma once

#include <cstdint>

namespace layer {

class CheckinRewardCell {
public:
    virtual ~CheckinRewardCell() = default;
    // The reward's item and count, and whether the big-prize mark shows.
    virtual void Refresh(std::int32_t itemId, std::int64_t num, bool prize) = 0;
};

}  // namespace layer
