/*
 * Keeps the addresses of the dialogs that block camera dragging in one process-wide list whose
 * size is the count. CameraMoveFlag adds or removes a dialog and logs the change, while Forget and
 * Reset alter the list silently.
 */
#include "prepare_require/Base/UIFrame/CameraDragBlock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "prepare_require/bind_log.h"

namespace layer {

namespace {
// Only compared, never followed. Never destroyed, so a dialog that goes at
// exit finds it still there.
std::vector<const void*>& Held() {
    static auto* held = new std::vector<const void*>;
    return *held;
}
}  // namespace

int CameraDragBlock::DialogOpenCount() { return static_cast<int>(Held().size()); }

bool CameraDragBlock::Holds(const void* dialog) {
    const auto& held = Held();
    return std::find(held.begin(), held.end(), dialog) != held.end();
}

void CameraDragBlock::CameraMoveFlag(bool add, const void* dialog, std::string_view className) {
    // Covers both repeats: adding a held dialog and removing one not held. From an empty list, two
    // adds and one remove of the same dialog leave 0.
    if (Holds(dialog) == add) return;
    if (add)
        Held().push_back(dialog);
    else
        Forget(dialog);
    Log("CameraMoveFlag. add: " + std::string(add ? "true" : "false") + "; claName: " + std::string(className) +
        "; DialogOpenCount: " + IntegerText(DialogOpenCount()) + " ");
}

void CameraDragBlock::Forget(const void* dialog) { std::erase(Held(), dialog); }

void CameraDragBlock::Reset() { Held().clear(); }

}  // namespace layer
