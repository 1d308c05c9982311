// The start-up module: loads the foundation in its fixed order, then the
// pre-load list. The host then loads every other module and calls main.
#pragma once

#include <string_view>
#include <vector>

namespace layer {

// Module paths of the foundation and of the pre-load list, in load order.
[[nodiscard]] const std::vector<std::string_view>& FoundationModules();
[[nodiscard]] const std::vector<std::string_view>& PreloadModules();

// Runs the start-up module (prepare_require/init).
void RunStartupModule();

}  // namespace layer
