// Where a touch lands, as an engine's interface event system finds it: on the
// topmost interface object under the point that takes touches, else on the
// scene. The interface is the canvas's tree, drawn in tree order (the view
// layer, then the dialog layer, then the top layers; a later sibling over an
// earlier one, a child over its parent), all of it over the scene.
//
// The objects that take touches are the controls (buttons, toggles, input
// fields, drop-downs) and the full-screen blockers, each through its picture
// when it has one (a picture switched off takes none), while active and
// under no group that lets touches through; a picture or text alone takes
// none. A full-screen blocker (the dimmer, the dialog stack's backdrop)
// covers every point, whatever its size; any other object covers the points
// of its rectangle, and one without a size none.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

// Marks a rectangle stretched over the whole screen (catalogue kind
// "FullScreenRect").
class FullScreenRect : public Component {};

class HitTest {
public:
    // The canvas point (canvas units from the canvas's centre) of an
    // interface object's own point, the centre of its rectangle: its place and
    // its anchored place, scaled by the objects above it up to the canvas.
    [[nodiscard]] static Vector2 CentreOf(GameObject* object);
    // The topmost object that takes a touch at the canvas point; null when
    // none does, so the touch reaches the scene.
    [[nodiscard]] static GameObject* TopAt(const Vector2& canvasPoint);
    // The topmost object at the centre of an interface object: the object
    // itself (sized or not, it lies under its own centre) unless an object
    // drawn over it takes the touch there. An object that cannot be touched
    // at all (inactive, gone, outside the canvas, under a group that lets
    // touches through) is given back as it is: the caller's own checks
    // refuse it.
    [[nodiscard]] static GameObject* TopOver(GameObject* target);
    // The object whose handlers a touch on hit reaches: the nearest of hit
    // and the objects above it with a button, toggle, input field or
    // drop-down; null when none (a blocker that ends the touch).
    [[nodiscard]] static GameObject* Receiver(GameObject* hit);
    // Whether an interface object takes the touch at the pointer's point.
    [[nodiscard]] static bool PointerOverInterface();
};

}  // namespace Tavu::UI
