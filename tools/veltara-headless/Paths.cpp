/*
 * Explains in words why a scene path finds no object. The path is first tried whole; only if that
 * fails is it split at the slashes and looked up again prefix by prefix, from the root down, until
 * one fails. The names standing at that level then go into the message, so a typo shows next to
 * the right spelling.
 */
#include "Paths.h"

#include <map>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace runner {

namespace {

// Enough names to spot a typo beside the right one; a long list helps no one.
constexpr std::size_t kMaxNames = 20;

// The names of these objects, repeated ones once as "NAME[1..n]".
template <typename Objects>
std::string NameList(const Objects& objects) {
    std::vector<std::string> order;
    std::map<std::string, int, std::less<>> count;
    for (const auto& o : objects) {
        if (o->destroyed()) continue;
        // The first sighting fixes the place in the list and later ones only raise the count, so
        // live A, B, A gives `A[1..2], B`.
        if (count[o->name()]++ == 0) order.push_back(o->name());
    }
    std::string out;
    std::size_t shown = 0;
    for (const std::string& name : order) {
        if (shown == kMaxNames) {
            // Counts distinct names, not objects: of 25 names, 20 are listed and `and 5 more`
            // follows.
            out += ", and " + std::to_string(order.size() - shown) + " more";
            break;
        }
        out += (out.empty() ? "" : ", ") + name;
        if (const int n = count[name]; n > 1) out += "[1.." + std::to_string(n) + "]";
        ++shown;
    }
    return out;
}

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> parts;
    for (std::size_t pos = 0;;) {
        const std::size_t slash = path.find('/', pos);
        parts.push_back(path.substr(pos, slash == std::string_view::npos ? slash : slash - pos));
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    // A trailing slash names the object before it, as the host reads it.
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    return parts;
}

}  // namespace

std::string WhyNoObject(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (Tavu::GameObject::FindByPath(path)) return {};
    const std::vector<std::string_view> parts = Segments(path);
    // The first prefix that names nothing: its last segment is the one missing.
    std::size_t end = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // For `Canvas/LayoutDialog/UIX`, end becomes 6, 19 and 23, as each segment after the first
        // also counts its slash.
        end += parts[i].size() + (i ? 1 : 0);
        const std::string segment(parts[i]);
        // Must come before the lookup, since a prefix ending in a slash would name the object
        // before it. `a//b` stops here with end at 2 and reports `a`.
        if (segment.empty())
            return i == 0 ? std::string("a path starts at a root, not at a slash")
                          : "an empty segment follows `" + std::string(path.substr(0, end - 1)) + "`";
        if (Tavu::GameObject::FindByPath(path.substr(0, end))) continue;
        if (i == 0) {
            const std::string roots = NameList(Tavu::GameObject::Roots());
            return "`" + segment + "` is not a root (the roots: " + (roots.empty() ? "none" : roots) + ")";
        }
        // Drops the missing segment and its slash: 23 - 3 - 1 leaves 19, which is
        // `Canvas/LayoutDialog`.
        const std::string parentPath(path.substr(0, end - segment.size() - 1));
        const Tavu::GameObject* parent = Tavu::GameObject::FindByPath(parentPath);
        const std::string names = parent ? NameList(parent->children()) : std::string();
        return "`" + segment + "` is not a child of `" + parentPath + "` (" +
               (names.empty() ? "it has no children" : "its children: " + names) + ")";
    }
    return "it names nothing";
}

std::string NoObjectAt(std::string_view path) { return "no object at " + std::string(path) + ": " + WhyNoObject(path); }

}  // namespace runner
