// A jump tween: a transform's world position goes to an end position in a
// number of jumps, each rising by the jump power above the straight line
// from start to end and coming back down on it, over the duration. It ends
// exactly at the end position.
#pragma once

#include "host/Tavu/Tween.h"

namespace Tavu {

// The jump count is at least 1; a power or duration that is not a finite
// number reads as 0.
Tween::Ptr DOJump(Transform* target, Vector3 to, double jumpPower, int numJumps, double duration);

}  // namespace Tavu
