// The host's hex-to-colour helper: "#RRGGBBAA".
#pragma once

#include <optional>
#include <string_view>

#include "host/Tavu/GameObject.h"

namespace Quv {

class ExternColor {
public:
    // The colour of "#" and eight hex digits (red, green, blue, opacity);
    // nothing for any other text.
    [[nodiscard]] static std::optional<Tavu::Color> hexToColor(std::string_view text);
};

}  // namespace Quv
