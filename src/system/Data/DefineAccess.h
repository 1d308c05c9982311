// What the player state, its records and the game rules read of the game
// definitions, in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace layer::define {

// The tunable of that name as a number; none when no row has it or its text spells none.
[[nodiscard]] std::optional<double> Number(std::string_view name);
// Ascending effort thresholds, 0 first.
[[nodiscard]] std::vector<double> EffortInterval();
// Proficiency rank thresholds as ratios, 0 first.
[[nodiscard]] std::vector<double> AlchemyLevel();
// The building whose NPC list holds the NPC.
[[nodiscard]] std::optional<std::int32_t> NpcBuilding(std::int32_t npcId);
// The achievement whose next achievement is this one.
[[nodiscard]] std::optional<std::int32_t> AchievementPrevious(std::int32_t id);

}  // namespace layer::define

namespace layer::define {
// Reference pixels per world unit of the UI canvas.
[[nodiscard]] double CanvasPixelPerUnit();
}  // namespace layer::define

namespace layer {
struct HandBookEntry;
namespace define {
// The handbook entry of a type and book position; null when there is none.
[[nodiscard]] const HandBookEntry* HandBookEntryOf(std::int32_t type, std::int32_t num);
}  // namespace define
}  // namespace layer
