/*
 * Runs the load and unload functions that modules hand in by path. Registering only stores the
 * pair, and nothing runs until a path is required. Loading appends the path to a shared order
 * list, which unloading empties from its back.
 */
#include "prepare_require/ModuleLoader.h"

#include <algorithm>
#include <map>


namespace layer {

namespace {
struct Module {
    ModuleLoader::Fn load;
    ModuleLoader::Fn unload;
    bool loaded = false;
};
// Built on first use, so static initialisers of other source files can register whatever order
// they run in.
std::map<std::string, Module, std::less<>>& modules() {
    static std::map<std::string, Module, std::less<>> m;
    return m;
}
std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
}
}  // namespace

bool ModuleLoader::Register(std::string_view path, Fn load, Fn unload) {
    // emplace leaves an existing entry alone, so a path registered twice keeps its first
    // functions, and the result is true either way.
    modules().emplace(std::string(path), Module{load, unload});
    return true;
}

bool ModuleLoader::Require(std::string_view path) {
    auto it = modules().find(path);
    if (it == modules().end()) return false;
    if (it->second.loaded) return true;
    // Marked first: a module that requires itself while loading runs once.
    it->second.loaded = true;
    // Recorded before the load runs: if A's load requires B, the order is A, B and B is unloaded
    // first.
    order().push_back(it->first);
    if (it->second.load) it->second.load();
    return true;
}

void ModuleLoader::LoadRemaining() {
    for (auto& [path, module] : modules()) {
        if (!module.loaded) Require(path);
    }
}

void ModuleLoader::UnloadAll() {
    auto& o = order();
    while (!o.empty()) {
        auto it = modules().find(o.back());
        o.pop_back();
        if (it == modules().end()) continue;
        it->second.loaded = false;
        if (it->second.unload) it->second.unload();
    }
}

bool ModuleLoader::IsLoaded(std::string_view path) {
    auto it = modules().find(path);
    return it != modules().end() && it->second.loaded;
}

const std::vector<std::string>& ModuleLoader::LoadOrder() { return order(); }

std::vector<std::string> ModuleLoader::KnownModules() {
    std::vector<std::string> out;
    for (auto& [path, m] : modules()) out.push_back(path);
    return out;
}

}  // namespace layer
