// The host draws no glyphs, so a text's preferred size comes from one fixed
// rule, which makes every fitted size a number a test can state:
// - a character (one UTF-8 code point) below U+0080 is half the font size
//   wide, any other character the whole font size;
// - a line ends at '\n'; with a wrap width above 0 a line also ends before a
//   character that would make it wider than the wrap width (a character wider
//   than the wrap width stands alone on its line);
// - the width is that of the widest line, the height the number of lines
//   times 1.25 font sizes; an empty text has no line and measures 0 by 0.
// A font size that is not above 0 (or not finite) measures 0 by 0; a wrap
// width that is not above 0 (or not finite) wraps nothing.
#pragma once

#include <string_view>

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

struct TextMetric {
    static constexpr double kDefaultFontSize = 24;
    static constexpr double kLineHeight = 1.25;  // in font sizes

    [[nodiscard]] static Vector2 PreferredSize(std::string_view text, double fontSize = kDefaultFontSize,
                                               double wrapWidth = 0);
    [[nodiscard]] static double PreferredWidth(std::string_view text, double fontSize = kDefaultFontSize,
                                               double wrapWidth = 0) {
        return PreferredSize(text, fontSize, wrapWidth).x;
    }
    [[nodiscard]] static double PreferredHeight(std::string_view text, double fontSize = kDefaultFontSize,
                                                double wrapWidth = 0) {
        return PreferredSize(text, fontSize, wrapWidth).y;
    }
};

}  // namespace Tavu::UI
