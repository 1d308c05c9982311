// A full-screen window: one at a time, opened by the UI manager under the view layer.
#pragma once

#include <string_view>

#include "prepare_require/Base/UIFrame/AniView.h"

namespace layer {

class UIWindow : public AniView {
public:
    // Makes the window class's Ins when it has none, and gives it.
    static UIWindow* CreateInstance(std::string_view className);
};

}  // namespace layer
