// The shopkeeper's line of a town shop, from its game setting "npc id|desc
// id": the desc row's text, said by that NPC on the right-hand side.
#pragma once

#include <optional>
#include <string_view>

#include "system/Story/StoryController.h"

namespace layer {

// None, with an error record naming the setting, when the setting is absent,
// is not two whole numbers or names no desc row.
[[nodiscard]] std::optional<StoryController::DialogEntry> ShopKeeperLine(std::string_view setting);

}  // namespace layer
