// What the item information dialog opens with: the item, the held count and,
// for its deal panel, the price, the action and the selector's bounds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cfg_gen {
class item_row;
}

namespace layer {

struct StuffInfoArgs {
    // Which panel opens: the description only, or the deal panel.
    enum class Panel { Des, Deal };
    Panel panel = Panel::Des;
    std::int32_t itemId = 0;
    std::int64_t count = 0;
    // Deal panel only.
    std::int32_t priceItemId = 0;
    double unitPrice = 0;
    std::function<void(std::int64_t)> dealCallback;
    std::string btnText;
    std::optional<std::int64_t> limit;  // purchase limit; none: no limit
    std::int64_t maxNum = 0;            // highest selectable count
};

}  // namespace layer
