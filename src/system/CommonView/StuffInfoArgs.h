// What the item information dialog opens with: the panel, the item and the
// held count and, for the deal panel, the price, the action and the
// selector's upper bound.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace layer {

struct StuffInfoArgs {
    // The panels; 0 is none, which the dialog refuses with a record.
    static constexpr int DescPanel = 1;
    static constexpr int DealPanel = 2;
    int PanelType = 0;
    std::int32_t itemId = 0;
    std::int64_t count = 0;
    // Deal panel only.
    std::int32_t IconID = 0;  // the currency's item id
    double Price = 0;         // unit price; may be fractional
    std::function<void(std::int64_t)> Callback{};
    std::string BtnText{};
    bool Limit = false;                    // a purchase limit applies
    std::optional<std::int64_t> MaxSelect{};  // the highest count; none: no bound
};

}  // namespace layer
