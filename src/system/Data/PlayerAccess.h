// Where the records and the game rules find the player state.
#pragma once

namespace layer {
class PlayerData;
namespace gamedata {
[[nodiscard]] PlayerData& Player();
// A fresh player state with its defaults.
void ResetPlayer();
}  // namespace gamedata
}  // namespace layer
