// Interface rectangles: the local rectangle of a UI transform (its size,
// centred on the transform's own point) and the point-in-rectangle test the
// drag areas use.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu {

struct Rect {
    double x = 0, y = 0;           // lower left corner
    double width = 0, height = 0;  // never negative

    [[nodiscard]] Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Moves the rectangle so that its centre is c, keeping its size.
    void SetCenter(const Vector2& c) {
        x = c.x - width / 2;
        y = c.y - height / 2;
    }
    // Edges included; a point that is not finite is outside.
    [[nodiscard]] bool Contains(const Vector2& p) const;
    [[nodiscard]] bool Contains(const Vector3& p) const { return Contains(Vector2{p.x, p.y}); }
};

// The transform's rectangle in its own space: sizeDelta centred on (0, 0);
// a size that is negative or not finite counts as 0. Empty for none.
[[nodiscard]] Rect RectOf(const Transform* t);

}  // namespace Tavu
