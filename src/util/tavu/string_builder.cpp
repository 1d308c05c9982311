/*
 * Joins the pieces in order, reserving their total size first so appending needs no regrowth.
 */
#include "util/tavu/string_builder.h"

namespace layer {

std::string StringBuilder::toString() const {
    std::size_t n = 0;
    for (const auto& p : pieces_) n += p.size();
    std::string out;
    out.reserve(n);
    for (const auto& p : pieces_) out += p;
    return out;
}

}  // namespace layer
