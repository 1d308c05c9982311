/*
 * Registers two module names with the loader, passing NoStep for both steps of each.
 */
#include "system/ScriptBehaviourBase.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {
LAYER_MODULE("system/ScriptBehaviourBase", &ModuleLoader::NoStep, &ModuleLoader::NoStep);
LAYER_MODULE("system/base_mgr", &ModuleLoader::NoStep, &ModuleLoader::NoStep);
}  // namespace layer
