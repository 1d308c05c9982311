// The layer's modules by path. Each module registers a load function (its
// top-level work) and an unload function that returns its state to what it was
// before loading. A module is loaded at most once until it is unloaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace layer {

class ModuleLoader {
public:
    using Fn = void (*)();

    // Called from static initialisers; returns true so it can initialise a constant.
    // The load or unload step of a module that has none.
    static void NoStep() {}
    static bool Register(std::string_view path, Fn load, Fn unload);

    // Loads the module when it has not been loaded yet. False for an unknown path.
    static bool Require(std::string_view path);
    // Loads every module not loaded yet, in path order (the layer relies on no order).
    static void LoadRemaining();
    // Unloads every loaded module, last loaded first.
    static void UnloadAll();

    [[nodiscard]] static bool IsLoaded(std::string_view path);
    // Paths in the order they were loaded.
    [[nodiscard]] static const std::vector<std::string>& LoadOrder();
    [[nodiscard]] static std::vector<std::string> KnownModules();
};

}  // namespace layer

#define LAYER_MODULE_CONCAT2(a, b) a##b
#define LAYER_MODULE_CONCAT(a, b) LAYER_MODULE_CONCAT2(a, b)
// LAYER_MODULE("util/tavu/MessageMgr", &Load, &Unload) at namespace scope of a .cpp.
#define LAYER_MODULE(path, load, unload) \
    [[maybe_unused]] static const bool LAYER_MODULE_CONCAT(layer_module_, __LINE__) = \
        ::layer::ModuleLoader::Register(path, load, unload)
