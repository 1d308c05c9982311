/*
 * Start-up walks a fixed list of module paths and asks the module loader for each in turn. The
 * last foundation entry has a load function that walks the second list, so the pre-load modules
 * are required from inside the first walk, after the other foundation entries have been tried.
 * Both walks share one helper, which gathers the paths that could not be loaded and logs them
 * together. Several paths are registered here with empty functions, because the loader must know a
 * path for the walk to find it.
 */
#include "prepare_require/init.h"

#include <string>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

const std::vector<std::string_view>& FoundationModules() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. Order matters: the protobuf entry stands before proto_regist, which registers the
    // descriptor sets, and load_other_script_file must stay last, since loading it pulls in the
    // whole pre-load list.
    static const std::vector<std::string_view> list = {
        "util/tavu/string_builder",
        "prepare_require/bind_log",
        "prepare_require/bind_alias",
        "prepare_require/vardump",
        "prepare_require/table_kit",
        "prepare_require/tablelist_support",
        "prepare_require/protobuf",
        "prepare_require/proto_regist",
        "prepare_require/globals",
        "prepare_require/class",
        "prepare_require/trans_vistor",
        "prepare_require/vector3",
        "prepare_require/math_extend",
        "prepare_require/const_value",
        "prepare_require/load_other_script_file",
    };
    return list;
}

const std::vector<std::string_view>& PreloadModules() {
    static const std::vector<std::string_view> list = {
        "util/tavu/text_util",
        "config_tables/cfg_text",
        "system/ScriptBehaviourBase",
        "system/base_mgr",
        "util/tavu/qz",
        "util/tavu/VeltaraTool",
        "util/tavu/qz_screen_size",
        "util/tavu/JTemp/JQSNode",
        "prepare_require/Base/Single",
        "prepare_require/Base/DialogBase",
        "prepare_require/Base/ControllerPannelWidget",
        "prepare_require/Base/ToggleBtn",
        "prepare_require/Base/UIFrame/BaseView",
        "prepare_require/Base/UIFrame/AniView",
        "prepare_require/Base/UIFrame/UIWindow",
        "prepare_require/Base/UIFrame/UIDialog",
        "prepare_require/Base/UIFrame/UIItem",
        "prepare_require/Base/UIFrame/ChainDialog",
        "prepare_require/Base/UIFrame/SequenceDialog",
        "prepare_require/Base/UIFrame/UIManager",
        "prepare_require/Base/UIFrame/DialogBg",
        "system/Data/GameDefineData",
        "system/CommonView/ElfSelDialog",
        "system/ComWidget/BaseElfCardItem",
        "system/ComWidget/StuffSketchItem",
        "system/ComWidget/LeveledNameWidget",
        "system/Metallurgy/Item/FormulaItem",
        "system/Handbook/Detail/HandbookDetailBase",
        "system/Town/Shop/ShopBase",
        "system/Town/Building/BuildingItem",
        "system/Potting/Plants/CultivatePlantBase",
        "system/ComController/SceneElfController",
        "system/CommonView/ItemDisplayShelfDialog",
        "system/Home/Item/LobbySceneItem",
    };
    return list;
}

namespace {

// Modules of the fixed lists that this build does not contain are reported in
// one record; start-up goes on with the rest.
void RequireAll(const std::vector<std::string_view>& paths) {
    std::string absent;
    for (auto path : paths) {
        // A path the loader turns down is noted and the walk goes on, so one absent module does
        // not stop those after it.
        if (ModuleLoader::Require(path)) continue;
        // The separator goes in only before a second or later name, so two absent modules read as
        // "a, b" and one stands alone.
        if (!absent.empty()) absent += ", ";
        absent += path;
    }
    if (!absent.empty()) LogWarning("start-up: modules not in this build:", absent);
}

// Runs as a module's load function, not as a direct step of start-up.
void LoadOtherScriptFiles() { RequireAll(PreloadModules()); }

void Nothing() {}

}  // namespace

// Foundation modules whose work is done by the C++ build itself (the text
// builder, the logging front end, the host aliases, the class kit) register
// so that the load order stays visible and complete.
LAYER_MODULE("util/tavu/string_builder", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/bind_log", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/bind_alias", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/vardump", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/table_kit", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/protobuf", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/globals", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/class", &Nothing, &Nothing);
LAYER_MODULE("prepare_require/Base/Single", &Nothing, &Nothing);
// This registration links the two lists: requiring this path runs the second walk. Without it the
// pre-load modules would not be required by start-up.
LAYER_MODULE("prepare_require/load_other_script_file", &LoadOtherScriptFiles, &Nothing);

void RunStartupModule() {
    RequireAll(FoundationModules());
}

}  // namespace layer
