// The total of a deal: the ceiling of count x unit price, taken after
// rounding the product to 9 decimal places, so a double's binary error never
// adds a unit (10 x 1.1 is 11, not 12). What is shown and what a purchase is
// checked against both come from here.
#pragma once

#include <cstdint>

namespace layer {

[[nodiscard]] std::int64_t DealTotal(std::int64_t count, double unitPrice);

}  // namespace layer
