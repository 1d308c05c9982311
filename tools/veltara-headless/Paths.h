// Paths of scene objects as scripts write them: segments by name from a
// root ("Canvas/LayoutDialog/UITip/Text"), "NAME[n]" for the n-th live child
// of that name (from 1), the first of equal names without an index. The host
// finds them; this says why one names nothing.
#pragma once

#include <string>
#include <string_view>

namespace runner {

// Why path names nothing: the first segment that is missing and the names
// that stand where it was looked for ("`UIstore_Veiw` is not a child of
// `Canvas/LayoutDialog` (its children: UIstore_View, UITip)"). Empty when the
// path names an object.
[[nodiscard]] std::string WhyNoObject(std::string_view path);

// "no object at PATH: WHY", the failure of a check or an input at a path
// that names nothing.
[[nodiscard]] std::string NoObjectAt(std::string_view path);

}  // namespace runner
