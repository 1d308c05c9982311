/*
 * Sets one component of a transform's sizeDelta.
 */
#include "host/Tavu/RectSize.h"

#include <cmath>
#include <string>

#include "host/Tavu/LogMgr.h"

namespace Tavu {

void SetSizeWithCurrentAnchors(Transform* rect, Axis axis, double size) {
    if (!rect) return;
    // Tested before the clamp, which would let NaN through and turn minus infinity into 0 without
    // a record.
    if (!std::isfinite(size)) {
        const GameObject* g = rect->gameObject();
        LogMgr::LgError("SetSizeWithCurrentAnchors: size not finite at " + (g ? g->Path() : std::string("?")));
        return;
    }
    const double s = size < 0 ? 0 : size;
    (axis == Axis::Horizontal ? rect->sizeDelta.x : rect->sizeDelta.y) = s;
}

}  // namespace Tavu
