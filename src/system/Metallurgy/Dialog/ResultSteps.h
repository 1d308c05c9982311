// Steps the alchemy result dialogs share with the cauldron and the window.
#pragma once

#include <optional>

#include "host/Tavu/GameObject.h"

namespace layer {

class MetallurgyScene;

namespace alchemyresult {

// The window's object is shown again (it was hidden for the sequence);
// a record when the window has gone.
void ShowWindow(const char* who);
// The cauldron anchor in the interface; none, with a record, once the scene has gone.
[[nodiscard]] std::optional<Tavu::Vector3> CauldronAnchor();
// Places a node on the anchor; nothing without one.
void MoveToCauldron(Tavu::Transform* node);

}  // namespace alchemyresult
}  // namespace layer
