#include "util/tavu/hostcalls/hostcalls.h"

#include "prepare_require/class.h"
#include "prepare_require/vardump.h"

namespace layer::hostcalls {

void main() {
    // The condition service, created by its class name.
    CreateByClass("ConditionController");
}

std::string stackdump(const std::string& message) { return layer::stackdump(message); }

Tavu::LayerEntries Entries() {
    Tavu::LayerEntries e;
    e.stackdump = &hostcalls::stackdump;
    e.safe_point = [] { InsOwner::Collect(); };
    return e;
}

}  // namespace layer::hostcalls
