/*
 * Keeps the replaced operations in one table by class name; Find never adds an entry, For creates
 * it empty.
 */
#include "prepare_require/Base/UIFrame/ViewHooks.h"

#include <map>

namespace layer {

namespace {
std::map<std::string, ViewOps, std::less<>>& slots() {
    static std::map<std::string, ViewOps, std::less<>> s;
    return s;
}
}  // namespace

ViewOps* ViewHooks::Find(std::string_view className) {
    auto& s = slots();
    if (s.empty()) return nullptr;
    auto it = s.find(className);
    return it == s.end() ? nullptr : &it->second;
}

// Map nodes stay put, so the reference outlives later insertions, but not Clear.
ViewOps& ViewHooks::For(std::string_view className) {
    auto& s = slots();
    auto it = s.find(className);
    if (it == s.end()) it = s.emplace(std::string(className), ViewOps{}).first;
    return it->second;
}

void ViewHooks::Clear() { slots().clear(); }

}  // namespace layer
