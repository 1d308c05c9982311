/*
 * Combines the canvas groups on an object and its ancestors, ending the walk at the first
 * destroyed one.
 */
#include "host/Tavu/UI/CanvasGroup.h"

namespace Tavu::UI {

double CanvasGroup::EffectiveAlpha(const GameObject* object) {
    // Two nested groups at 0.5 give 0.25.
    double a = 1;
    for (const GameObject* g = object; g && !g->destroyed(); g = g->parent())
        if (const auto* group = g->GetComponent<CanvasGroup>()) a *= group->alpha;
    return a;
}

bool CanvasGroup::TakesTouches(const GameObject* object) {
    for (const GameObject* g = object; g && !g->destroyed(); g = g->parent())
        if (const auto* group = g->GetComponent<CanvasGroup>(); group && (!group->blocksRaycasts || !group->interactable))
            return false;
    return true;
}

}  // namespace Tavu::UI
