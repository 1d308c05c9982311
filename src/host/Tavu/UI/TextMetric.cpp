/*
 * Measures a text in one pass over its bytes: line is the width of the current line, widest that
 * of the widest finished one, and lines starts at 1 because the last line needs no break after it.
 */
#include "host/Tavu/UI/TextMetric.h"

#include <algorithm>
#include <cmath>

namespace Tavu::UI {

Vector2 TextMetric::PreferredSize(std::string_view text, double fontSize, double wrapWidth) {
    if (!std::isfinite(fontSize) || fontSize <= 0 || text.empty()) return {};
    const bool wraps = std::isfinite(wrapWidth) && wrapWidth > 0;
    double widest = 0;
    double line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            ++i;
            continue;
        }
        // A lead byte gives the code point's length; a stray byte counts alone.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A text cut off inside a character must not carry i past its end.
        n = std::min(n, text.size() - i);
        const double w = c < 0x80 ? fontSize / 2 : fontSize;
        // With font size 24 and wrap width 30, "abc" reaches 24 after b; c would make 36, so it
        // starts a second line: 24 wide, 60 high.
        if (wraps && line > 0 && line + w > wrapWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += w;
        i += n;
    }
    widest = std::max(widest, line);
    return {widest, lines * fontSize * kLineHeight};
}

}  // namespace Tavu::UI
