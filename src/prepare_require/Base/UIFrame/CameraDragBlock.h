// The number of open dialogs that block dragging of the lobby camera, shared
// by every camera: the lobby camera ignores drags while it is above 0.
// Dialogs raise it when they open and lower it when they close; the UI
// manager sets it to 0 when it closes every dialog at once.
#pragma once

#include <string_view>

namespace layer {

class CameraDragBlock {
public:
    static inline int DialogOpenCount = 0;

    // Raises (add) or lowers the count for a dialog of that class, with the
    // debug record of the change and an error record when it falls below 0
    // (the count is left as it is).
    static void CameraMoveFlag(bool add, std::string_view className);
};

}  // namespace layer
