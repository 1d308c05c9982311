// What the dimmer asks of a dialog it serves: its background settings for
// an opening or a closing, and what to do when its background is clicked.
// Chain dialogs answer it; plain dialogs that want the dimmer answer it too.
#pragma once

#include <optional>
#include <string>

#include "host/Tavu/GameObject.h"

namespace layer {

struct BgSettingsInfo {
    std::optional<bool> needBg;          // false or none: the dimmer does nothing
    Tavu::Transform* target = nullptr;   // the background lies just below this
    Tavu::Transform* parent = nullptr;   // and under this
    double seconds = 0;                  // length of the background's fade
    double alpha = 0;                    // its opacity, 0..1
    std::string picture;                 // not used by the dimmer
};

class DimmerClient {
public:
    virtual ~DimmerClient() = default;
    [[nodiscard]] virtual BgSettingsInfo BgSettings(bool isOpen) = 0;
    virtual void OnBgClick() = 0;
};

}  // namespace layer
