#include "prepare_require/tablelist_support.h"

#include "prepare_require/ModuleLoader.h"

// Named by the start-up order; the functions need no work when it loads.
LAYER_MODULE("prepare_require/tablelist_support", nullptr, nullptr);
