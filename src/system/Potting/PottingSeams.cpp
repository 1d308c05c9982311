/*
 * Looks classes up by name in the ClassRegistry and hands back their faces, or null when one
 * cannot be had. The two Find functions return an existing instance, while CreateCultivateElf
 * builds a new object from a prefab. All three report a missing class through one shared set of
 * names, which ResetSeamRecords empties.
 */
#include "system/Potting/PottingSeams.h"

#include <set>
#include <string>

#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/class.h"

namespace layer {

namespace {
std::set<std::string, std::less<>>& recorded() {
    static std::set<std::string, std::less<>> r;
    return r;
}
}  // namespace

void RecordMissingClass(std::string_view className, std::string_view what) {
    // The class name alone is the key, so a second report for the same class is dropped even when
    // its text differs.
    if (!recorded().insert(std::string(className)).second) return;
    LogError("PottingScene: " + std::string(className) + " is not in this build; " + std::string(what));
}

void ResetSeamRecords() { recorded().clear(); }

PotsUIViewFace* FindPotsUIView() {
    const ClassRegistry::Entry* e = ClassRegistry::Find(PotsUIViewFace::kClassName);
    // No entry, no getIns, a null instance and an instance of another type all end as null here,
    // and share one record.
    auto* face = e && e->getIns ? dynamic_cast<PotsUIViewFace*>(e->getIns()) : nullptr;
    if (!face) RecordMissingClass(PotsUIViewFace::kClassName, "the pot overlays do not show");
    return face;
}

GrooveFocusViewFace* FindGrooveFocusView() {
    const ClassRegistry::Entry* e = ClassRegistry::Find(GrooveFocusViewFace::kClassName);
    auto* face = e && e->getIns ? dynamic_cast<GrooveFocusViewFace*>(e->getIns()) : nullptr;
    if (!face) RecordMissingClass(GrooveFocusViewFace::kClassName, "the focused pot shows no chosen elf");
    return face;
}

CultivateElfFace* CreateCultivateElf(CultivatePot* pot, Tavu::Transform* parent, const Tavu::Vector3& localPos) {
    const ClassRegistry::Entry* e = ClassRegistry::Find(CultivateElfFace::kClassName);
    if (!e || !e->create) {
        RecordMissingClass(CultivateElfFace::kClassName, "the pots show no elf");
        return nullptr;
    }
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(CultivateElfFace::kPrefab, parent);
    if (!g) return nullptr;
    // Placed before the refresh, so CultivateElfRefresh already finds the elf at its spot.
    g->transform()->localPosition = localPos;
    auto* elf = Tavu::BoundOn<CultivateElfFace>(g);
    if (elf) elf->CultivateElfRefresh(pot);
    return elf;
}

}  // namespace layer
