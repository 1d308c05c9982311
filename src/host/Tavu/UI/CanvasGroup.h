// A group opacity over a subtree, with a switch that makes the subtree take
// touches or let them through: while any group above a button lets touches
// through, or holds it non-interactable, the button takes none.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

class CanvasGroup : public Component {
public:
    double alpha = 1;            // 0..1, multiplies the subtree's opacity
    bool blocksRaycasts = true;  // false: touches pass through the subtree
    bool interactable = true;    // false: the subtree's controls take no touch

    // The opacity the object shows with: the product of the groups above it.
    [[nodiscard]] static double EffectiveAlpha(const GameObject* object);
    // Whether the groups above the object let it take a touch.
    [[nodiscard]] static bool TakesTouches(const GameObject* object);
};

}  // namespace Tavu::UI
