// The runner's finger: a touch at a point lands where the host's hit test
// puts it (the topmost interface object that takes touches there, else the
// scene), and a press, release or tap on an interface object goes to its
// handlers as under a player's finger.
#pragma once

#include "host/Tavu/GameObject.h"

namespace runner {

// Where a touch lands on the interface.
struct Landing {
    Tavu::GameObject* hit = nullptr;       // the object it landed on; null: no interface object (the scene)
    Tavu::GameObject* receiver = nullptr;  // the object whose handlers it reaches; null: none
};

// A touch at the centre of an interface object (the object itself unless
// something drawn over it takes the touch there).
[[nodiscard]] Landing LandOn(Tavu::GameObject* target);
// A touch at a screen point (pixels, origin bottom left).
[[nodiscard]] Landing LandAt(const Tavu::Vector3& screen);
// The screen point over a scene object as the main camera sees it.
[[nodiscard]] Tavu::Vector3 ScreenPointOver(Tavu::GameObject* sceneObject);

// A tap on an interface object's handlers: a button's click or a toggle's
// tap. False when it takes none (not interactable, or no control at all).
bool TapOn(Tavu::GameObject* receiver);

// A press held on an interface object across steps: a button hears its press,
// a leave (which cancels its tap) and its release; a toggle is tapped on the
// release unless the finger left it.
class InterfacePress {
public:
    // Nothing is pressed for a receiver of none.
    void Down(Tavu::GameObject* receiver);
    // The finger is now where the landing says: off the pressed object, it has left.
    void MoveTo(const Landing& at);
    void Leave();
    void Up();
    [[nodiscard]] bool Active() const { return static_cast<bool>(object_); }

private:
    Tavu::Ref<Tavu::GameObject> object_;
    bool left_ = false;
};

}  // namespace runner
