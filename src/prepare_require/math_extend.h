// The layer's additions to the standard maths functions, and the saturating
// floor and ceil that every whole-number text of the layer is built from.
#pragma once

#include <cstdint>

#include "prepare_require/Value.h"

namespace layer::math {

inline constexpr double pi = 3.14159265358979323846;

// lowest when v < lowest, else highest when v > highest, else v.
[[nodiscard]] inline double clamp(double v, double lowest, double highest) {
    if (v < lowest) return lowest;
    if (v > highest) return highest;
    return v;
}

// Rounded half up: floor(value + 0.5), so 2.5 gives 3 and -2.5 gives -2. A
// numeric text counts as its number; anything else as 0.
[[nodiscard]] std::int64_t round(double value);
[[nodiscard]] std::int64_t round(const Value& value);

[[nodiscard]] inline double radian2angle(double r) { return r / pi * 180; }
[[nodiscard]] inline double angle2radian(double a) { return a * pi / 180; }

// floor and ceil as whole numbers. Values beyond the 64-bit range saturate and
// a not-a-number gives 0, so no conversion can overflow.
[[nodiscard]] std::int64_t FloorInt(double v);
[[nodiscard]] std::int64_t CeilInt(double v);

// Floor division and its remainder for whole numbers: the remainder lies in
// 0 .. b-1 for a positive b, whatever the sign of a. b must not be 0.
[[nodiscard]] inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
[[nodiscard]] inline std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Sums and differences of times that came from outside (server timestamps):
// they saturate at the 64-bit range instead of overflowing.
[[nodiscard]] std::int64_t SatAdd(std::int64_t a, std::int64_t b);
[[nodiscard]] std::int64_t SatSub(std::int64_t a, std::int64_t b);

}  // namespace layer::math
