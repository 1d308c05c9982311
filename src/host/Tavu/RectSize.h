// Sizing an interface rectangle along one axis while its anchors stay as
// they are. The host's rectangles hang from point anchors (no stretching
// between two anchors), so the rectangle's size is its sizeDelta; the
// anchored position is the pivot's place and is kept, as is the other axis.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu {

enum class Axis { Horizontal, Vertical };

// A size that is not finite leaves the rectangle as it was, with an error
// record; a negative one is 0. None does nothing.
void SetSizeWithCurrentAnchors(Transform* rect, Axis axis, double size);

}  // namespace Tavu
