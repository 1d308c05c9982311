/*
 * Implements LVector3's comparison, length, distance and text form; equality and distance both
 * take SqrMagnitude of a difference.
 */
#include "prepare_require/vector3.h"

#include <cmath>
#include <limits>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"

namespace layer {

// Closeness does not chain: with x at 0, 6e-11 and 12e-11, neighbours are equal but the two ends
// are not.
bool operator==(const LVector3& a, const LVector3& b) { return (a - b).SqrMagnitude() < 1e-10; }

double LVector3::SqrMagnitude() const { return std::sqrt(x * x + y * y + z * z); }

double LVector3::Distance(const std::optional<LVector3>& a, const std::optional<LVector3>& b) {
    if (!a || !b) return std::numeric_limits<double>::infinity();
    return (*a - *b).SqrMagnitude();
}

std::string LVector3::toString() const {
    return "(x: " + RealText(x) + ", y: " + RealText(y) + ", z: " + RealText(z) + ")";
}

}  // namespace layer

// Named by the start-up order; nothing to do when it loads.
LAYER_MODULE("prepare_require/vector3", nullptr, nullptr);
