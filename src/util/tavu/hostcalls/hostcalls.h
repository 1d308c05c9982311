// The host entry functions: the only ways the host calls into the layer,
// besides the lifecycle callbacks of bound objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Engine.h"
#include "prepare_require/Value.h"

namespace layer::hostcalls {

// Once, after every module is loaded.
void main();

// The entry functions in the form the host calls them.
[[nodiscard]] Tavu::LayerEntries Entries();

// The host's error handler: the message followed by a stack trace.
[[nodiscard]] std::string stackdump(const std::string& message);

}  // namespace layer::hostcalls
