/*
 * Gathers components parent first, as the untyped list that GetChildComponents filters by
 * dynamic_cast.
 */
#include "host/Tavu/QZ.h"

namespace Tavu {

namespace {
void Collect(GameObject* g, bool deep, bool below, std::vector<Component*>& out) {
    for (const auto& c : g->components()) out.push_back(c.get());
    // below is false only for the starting object, so a shallow walk ends at its direct children.
    if (below && !deep) return;
    for (const auto& child : g->children())
        if (child && !child->destroyed()) Collect(child.get(), deep, true, out);
}
}  // namespace

std::vector<Component*> QZ::ChildComponents(GameObject* object, bool deep) {
    std::vector<Component*> out;
    if (!IsNull(object)) Collect(object, deep, false, out);
    return out;
}

}  // namespace Tavu
