#include "prepare_require/const_value.h"

#include "prepare_require/ModuleLoader.h"

// Named by the start-up order; the constants need no work when it loads.
LAYER_MODULE("prepare_require/const_value", nullptr, nullptr);
