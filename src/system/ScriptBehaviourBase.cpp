#include "system/ScriptBehaviourBase.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {
namespace {
void Nothing() {}
}  // namespace
LAYER_MODULE("system/ScriptBehaviourBase", &Nothing, &Nothing);
LAYER_MODULE("system/base_mgr", &Nothing, &Nothing);
}  // namespace layer
