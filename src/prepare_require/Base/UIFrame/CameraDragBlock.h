// The number of standing dialogs that block dragging of the lobby camera,
// shared by every camera: the lobby camera ignores drags while it is above 0.
// The count follows the dialogs themselves: a dialog is held here from its
// open until its close or the destruction of its instance, and is held at
// most once however often it is told, so no call sets the count and it can
// never fall below 0.
#pragma once

#include <string_view>

namespace layer {

class CameraDragBlock {
public:
    // How many dialogs are held.
    [[nodiscard]] static int DialogOpenCount();
    [[nodiscard]] static bool Holds(const void* dialog);

    // Holds (add) or lets go of the dialog, with the debug record of the
    // change; a dialog already held, or not held, changes nothing.
    static void CameraMoveFlag(bool add, const void* dialog, std::string_view className);
    // Lets go of a dialog that is going away, without a record.
    static void Forget(const void* dialog);
    // Holds nothing (a fresh load).
    static void Reset();
};

}  // namespace layer
