/*
 * Fills box and circle colliders from catalogue nodes, and works out a box's world bounds afresh
 * from its object's transform on each call.
 */
#include "host/Tavu/Collider.h"

#include <algorithm>
#include <cmath>

#include "host/prefabs.pb.h"

namespace Tavu {

namespace {
double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
// Finite runs first, because std::max(0.0, NaN) would give 0 and lose the fallback. So -3 becomes
// 0, while NaN or an infinity becomes the fallback.
double Size(double v, double fallback) { return std::max(0.0, Finite(v, fallback)); }
}  // namespace

bool BoxCollider::Bounds::Contains(const Vector3& p) const {
    return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y &&
           std::abs(p.z - center.z) <= extents.z;
}

BoxCollider::Bounds BoxCollider::bounds() const {
    GameObject* g = gameObject();
    if (!g) return {center, {std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2}};
    const Vector3 scale = g->transform()->lossyScale();
    const Vector3 origin = g->transform()->position();
    // A scale may be negative, so extents take the absolute value: origin 10, centre 2, size 4 and
    // scale -0.5 give centre 9 and extent 1.
    return {{origin.x + center.x * scale.x, origin.y + center.y * scale.y, origin.z + center.z * scale.z},
            {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, std::abs(size.z * scale.z) / 2}};
}

void ConfigureColliders(GameObject* g, const hostres::Node& node) {
    if (node.has_box_collider()) {
        const auto& b = node.box_collider();
        auto* box = g->GetOrAddComponent<BoxCollider>();
        box->enabled = !b.disabled();
        box->center = {Finite(b.center().x(), 0), Finite(b.center().y(), 0), Finite(b.center().z(), 0)};
        // Without a size in the node the box keeps the one it has.
        if (b.has_size()) box->size = {Size(b.size().x(), 1), Size(b.size().y(), 1), Size(b.size().z(), 1)};
    }
    if (node.has_circle_collider()) {
        const auto& c = node.circle_collider();
        auto* circle = g->GetOrAddComponent<CircleCollider>();
        circle->enabled = !c.disabled();
        circle->offset = {Finite(c.offset_x(), 0), Finite(c.offset_y(), 0)};
        circle->radius = Size(c.radius(), 0.5);
    }
}

}  // namespace Tavu
