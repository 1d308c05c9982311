/*
 * Passes requests on to whichever view has registered itself in Ins, and turns a missing view into
 * an error record and an empty result.
 */
#include "system/Gather/GatherViewLinks.h"

#include <string>

#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
void Absent(std::string_view view, std::string_view caller) {
    LogError(std::string(caller) + ": " + std::string(view) + " is not in this build");
}
}  // namespace

void GatherMainLink::Refresh(std::int32_t areaType, std::string_view caller) {
    if (!Ins) return Absent(kClassName, caller);
    Ins->GatherAreaRefresh(areaType);
}

// Looked up by class name because the link type does not derive from Object, which is what callers
// get.
const Object* GatherMainLink::Screen() { return InsOfClass(kClassName); }

void GatherPrepareLink::SelectionChanged(bool selected, std::string_view caller) {
    if (!Ins) return Absent(kClassName, caller);
    if (selected)
        Ins->OnSelElf();
    else
        Ins->OnUnSelElf();
}

std::optional<std::int32_t> GatherPrepareLink::OpenFor(std::string_view caller) {
    if (!Ins) {
        Absent(kClassName, caller);
        return std::nullopt;
    }
    return Ins->OpenAreaType();
}

GatherPrepareLink* GatherPrepareLink::OpenForArea(std::int32_t areaType, std::string_view caller) {
    std::optional<std::int32_t> open = OpenFor(caller);
    // A closed dialog yields no area type and so matches no area, not even type 0.
    return open && *open == areaType ? Ins : nullptr;
}

}  // namespace layer
