#include "system/CommonView/DealPrice.h"

#include <cmath>

#include "util/tavu/qz.h"

namespace layer {

std::int64_t DealTotal(std::int64_t count, double unitPrice) {
    const double product = static_cast<double>(count) * unitPrice;
    // Beyond 1e15 a double holds no fraction to round away.
    const double rounded = std::fabs(product) < 1e15 ? std::round(product * 1e9) / 1e9 : product;
    return qz::CeilWhole(rounded, "DealTotal");
}

}  // namespace layer
