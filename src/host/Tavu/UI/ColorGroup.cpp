/*
 * Multiplies the tinting groups' colours from an object upwards, ending at the first destroyed
 * ancestor.
 */
#include "host/Tavu/UI/ColorGroup.h"

namespace Tavu {

Color ColorGroup::TintOf(GameObject* object) {
    Color tint;
    for (GameObject* g = object; g; g = g->parent()) {
        if (g->destroyed()) break;
        const auto* group = g->GetComponent<ColorGroup>();
        // A group that is off does not hide those above it.
        if (!group || !group->isColor) continue;
        tint = {tint.r * group->color.r, tint.g * group->color.g, tint.b * group->color.b, tint.a * group->color.a};
    }
    return tint;
}

}  // namespace Tavu
