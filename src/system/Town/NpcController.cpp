#include "system/Town/NpcController.h"

#include "prepare_require/ModuleLoader.h"

namespace {
void Nothing() {}
}  // namespace
LAYER_MODULE("system/Town/NpcController", &Nothing, &layer::NpcController::Unload);
