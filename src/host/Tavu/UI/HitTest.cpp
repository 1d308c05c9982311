#include "host/Tavu/UI/HitTest.h"

#include <cmath>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/RectGeometry.h"
#include "host/Tavu/SceneRender.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "host/Tavu/UI/UIDropdown.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"

namespace Tavu::UI {

namespace {

struct Placement {
    Vector2 at;           // canvas point of the object's own point
    Vector2 scale{1, 1};  // its scale against the canvas
};

// The canvas's own point is the origin of canvas units, whatever its place.
Placement PlacementOf(GameObject* g) {
    if (!g || !g->parent()) return {};
    const Placement above = PlacementOf(g->parent());
    const Transform* t = g->transform();
    const double x = t->localPosition.x + t->anchoredPosition.x;
    const double y = t->localPosition.y + t->anchoredPosition.y;
    return {{above.at.x + above.scale.x * x, above.at.y + above.scale.y * y},
            {above.scale.x * t->localScale.x, above.scale.y * t->localScale.y}};
}

bool Handles(const GameObject* g) {
    return g->GetComponent<UIEventListener>() || g->GetComponent<Veltara::CusUIToggle>() ||
           g->GetComponent<UIInputField>() || g->GetComponent<UIDropdown>();
}

// A control catches touches through its picture, or through the one the
// host does not model when it has none; a full-screen blocker through its
// picture. Pictures and texts alone take none: the catalogue sizes them for
// layout, not where they stand.
bool TakesTouches(const GameObject* g) {
    const bool blocker = g->GetComponent<FullScreenRect>() != nullptr;
    if (!blocker && !Handles(g)) return false;
    if (const auto* image = g->GetComponent<UIImage>()) return image->enabled && image->raycastTarget;
    if (const auto* raw = g->GetComponent<UIRawImage>()) return raw->enabled;
    return true;
}

bool Covers(GameObject* g, const Vector2& point) {
    if (g->GetComponent<FullScreenRect>()) return true;
    Rect r = RectOf(g->transform());
    const Placement p = PlacementOf(g);
    r.width *= std::abs(p.scale.x);
    r.height *= std::abs(p.scale.y);
    // A rectangle without a size covers nothing, not even the point it stands on.
    if (!(r.width > 0) || !(r.height > 0)) return false;
    r.SetCenter(p.at);
    return r.Contains(point);
}

bool SeeThrough(const GameObject* g) {
    const auto* group = g->GetComponent<CanvasGroup>();
    return group && !group->blocksRaycasts;
}

GameObject* Canvas() {
    GameObject* canvas = DefaultSceneObjectInfo::CanvasUI;
    return canvas && !canvas->destroyed() ? canvas : nullptr;
}

// Walks the interface in drawing order; `top` ends as the last object drawn
// that takes the touch. Once the walk has passed `from` (when given), only
// objects drawn after it count, and `from` itself stands under its point.
struct Walk {
    Vector2 point;
    GameObject* from = nullptr;
    bool passed = false;
    GameObject* top = nullptr;

    void Visit(GameObject* g) {
        if (!g || g->destroyed() || !g->activeSelf() || SeeThrough(g)) return;
        if (g == from) {
            passed = true;
            top = g;
        } else if ((!from || passed) && TakesTouches(g) && Covers(g, point)) {
            top = g;
        }
        for (const auto& child : g->children()) Visit(child.get());
    }
};

bool InInterface(const GameObject* g) {
    const GameObject* canvas = Canvas();
    for (const GameObject* a = g; a; a = a->parent())
        if (a == canvas) return true;
    return false;
}

}  // namespace

Vector2 HitTest::CentreOf(GameObject* object) { return PlacementOf(object).at; }

GameObject* HitTest::TopAt(const Vector2& canvasPoint) {
    GameObject* canvas = Canvas();
    if (!canvas || !std::isfinite(canvasPoint.x) || !std::isfinite(canvasPoint.y)) return nullptr;
    Walk walk{canvasPoint};
    walk.Visit(canvas);
    return walk.top;
}

GameObject* HitTest::TopOver(GameObject* target) {
    if (!target || target->destroyed() || !target->activeInHierarchy() || !InInterface(target)) return target;
    for (const GameObject* g = target; g; g = g->parent())
        if (SeeThrough(g)) return target;
    Walk walk{CentreOf(target), target};
    walk.Visit(Canvas());
    return walk.top ? walk.top : target;
}

GameObject* HitTest::Receiver(GameObject* hit) {
    for (GameObject* g = hit; g && !g->destroyed(); g = g->parent())
        if (Handles(g)) return g;
    return nullptr;
}

bool HitTest::PointerOverInterface() {
    const Vector3 p = QZ::ScreenPos2CanvasPos();
    return TopAt({p.x, p.y}) != nullptr;
}

}  // namespace Tavu::UI
