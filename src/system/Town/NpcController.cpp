/*
 * Registers the module's unload step, which resets the shared NPC id and flag.
 */
#include "system/Town/NpcController.h"

#include "prepare_require/ModuleLoader.h"

LAYER_MODULE("system/Town/NpcController", &layer::ModuleLoader::NoStep, &layer::NpcController::Unload);
