/*
 * Builds a transform's local rectangle and tests points against it.
 */
#include "host/Tavu/RectGeometry.h"

#include <cmath>

namespace Tavu {

namespace {
double Extent(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

bool Rect::Contains(const Vector2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

Rect RectOf(const Transform* t) {
    if (!t) return {};
    const double w = Extent(t->sizeDelta.x);
    const double h = Extent(t->sizeDelta.y);
    // A sizeDelta of (100, 40) gives the corner (-50, -20), which keeps the centre at (0, 0).
    return {-w / 2, -h / 2, w, h};
}

}  // namespace Tavu
