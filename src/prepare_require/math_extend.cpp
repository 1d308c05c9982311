/*
 * Turns doubles into whole numbers and adds or subtracts 64-bit values, pinning results to the
 * range limits. The rounding functions all end in one shared conversion.
 */
#include "prepare_require/math_extend.h"

#include <cmath>
#include <limits>

#include "prepare_require/ModuleLoader.h"

namespace layer::math {

namespace {
std::int64_t Saturate(double whole) {
    // Tested first because a not-a-number fails both comparisons below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(whole)) return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
    // Strictly less, since -2^63 itself fits.
    if (whole < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}
}  // namespace

std::int64_t FloorInt(double v) { return Saturate(std::floor(v)); }
std::int64_t CeilInt(double v) { return Saturate(std::ceil(v)); }

std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // A sum overflows only when both operands share a sign, so b's sign tells which limit was
    // crossed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SatSub(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    // Subtracting a negative b can only overflow upwards: max - (-1) gives max.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t round(double value) { return FloorInt(value + 0.5); }

std::int64_t round(const Value& value) { return round(value.ToNumber().value_or(0)); }

}  // namespace layer::math

// Named by the start-up order; nothing to do when it loads.
LAYER_MODULE("prepare_require/math_extend", nullptr, nullptr);
