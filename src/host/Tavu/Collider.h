// Touch areas of scene objects. The headless host casts no rays through
// them; the layer reads their bounds, and the catalogue gives their sizes.
#pragma once

#include "host/Tavu/GameObject.h"

namespace hostres {
class Node;
}

namespace Tavu {

class BoxCollider : public Component {
public:
    bool enabled = true;
    Vector3 center;         // in the object's own units
    Vector3 size{1, 1, 1};  // likewise

    struct Bounds {
        Vector3 center;
        Vector3 extents;  // half the size on each axis, always >= 0
        [[nodiscard]] bool Contains(const Vector3& p) const;
    };
    // In world units: the centre scaled and placed with the object.
    [[nodiscard]] Bounds bounds() const;
};

class CircleCollider : public Component {
public:
    bool enabled = true;
    Vector2 offset;  // from the object, in its own units
    double radius = 0.5;
};

// The colliders a catalogue node lists (host/prefabs.proto); values that are
// no finite number read as their defaults, a negative size or radius as 0.
void ConfigureColliders(GameObject* g, const hostres::Node& node);

}  // namespace Tavu
