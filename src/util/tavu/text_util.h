// The text lookup: the text of a text id from the text table.
#pragma once

#include <string>

#include "config_tables/cfg.h"

namespace layer {

// The text of the text table's row with that id, or the empty text when the
// table has no such row (or the id is absent or not whole). Logs nothing.
[[nodiscard]] const std::string& GetText(CfgId textId);

}  // namespace layer
