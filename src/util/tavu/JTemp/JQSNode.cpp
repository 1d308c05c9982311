#include "util/tavu/JTemp/JQSNode.h"

#include "prepare_require/ModuleLoader.h"

// Named by the start-up order. Each element type's end marker is made on its
// first use, so loading has nothing to do.
LAYER_MODULE("util/tavu/JTemp/JQSNode", nullptr, nullptr);
