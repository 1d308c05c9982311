/*
 * Expands a date pattern in one pass from left to right. The seconds are broken down once into
 * civil time of the local zone; then a % and the letter after it give way to a zero-padded field,
 * and other characters are copied.
 */
#include "util/tavu/qz_date.h"

#include <cstdio>

#include "util/tavu/TimeZone.h"

namespace layer::qz {

namespace {
void Two(std::string& out, int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    out += buf;
}
}  // namespace

std::string FormatDate(std::string_view pattern, std::int64_t seconds) {
    const CivilTime t = TimeZone::Local().BreakDown(seconds);
    std::string out;
    out.reserve(pattern.size() + 8);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        switch (pattern[i + 1]) {
            case 'Y': {
                char buf[24];
                std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(t.year));
                out += buf;
                break;
            }
            case 'm': Two(out, t.month); break;
            case 'd': Two(out, t.day); break;
            case 'H': Two(out, t.hour); break;
            case 'M': Two(out, t.minute); break;
            case 'S': Two(out, t.second); break;
            case '%': out += '%'; break;
            // Only the % is consumed, because continue passes over the extra step below the
            // switch: "%x%d" on the 5th gives "%x05".
            default: out += '%'; continue;  // the next character is read as text
        }
        ++i;
    }
    return out;
}

}  // namespace layer::qz
