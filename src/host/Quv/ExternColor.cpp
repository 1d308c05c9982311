/*
 * Parses colour text strictly: a wrong length, prefix or digit gives nothing, not a partial
 * colour.
 */
#include "host/Quv/ExternColor.h"

namespace Quv {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Tavu::Color> ExternColor::hexToColor(std::string_view text) {
    if (text.size() != 9 || text[0] != '#') return std::nullopt;
    double parts[4];
    for (int i = 0; i < 4; ++i) {
        // Pair i starts at 1 + 2 * i; "80" gives 128 / 255, about 0.502.
        int hi = Hex(text[1 + 2 * i]), lo = Hex(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = (hi * 16 + lo) / 255.0;
    }
    return Tavu::Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace Quv
