// Calendar texts of a server second in the device's time zone, by pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace layer::qz {

// The pattern with %Y (four or more digits), %m, %d, %H, %M and %S (two
// digits each) replaced by the wall time of the seconds in the device's
// zone, and %% by a single %; any other text, a lone % included, is kept.
[[nodiscard]] std::string FormatDate(std::string_view pattern, std::int64_t seconds);

}  // namespace layer::qz
