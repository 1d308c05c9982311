/*
 * Answers questions about the configuration tables by scanning their rows on each call, with no
 * cache. Tunables are found by name through Row and read from an integer or a text column. The
 * building and achievement lookups follow a reference backwards, from the id that is named to the
 * row that names it.
 */
#include "system/Data/DefineAccess.h"

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/building.pb.h"
#include "cfg_msg/game.pb.h"
#include "config_tables/cfg.h"
#include "util/tavu/qz.h"

namespace layer::define {

namespace {

// The scan runs to the end, so the last row wins when a name occurs twice; null when no row
// matches.
const cfg_gen::game_row* Row(std::string_view name) {
    const cfg_gen::game_row* found = nullptr;
    for (const auto& row : _cfg.game)
        if (row.name() == name) found = &row;
    return found;
}

// The result starts with 0 even when the row is missing. For a text of 500|2000 and a scale of
// 10000 it is 0, 0.05, 0.2.
std::vector<double> ZeroFirst(std::string_view name, double scale) {
    std::vector<double> out{0};
    const cfg_gen::game_row* row = Row(name);
    if (!row) return out;
    // A nonzero integer takes precedence and is turned into text, so it passes through the same
    // split as a list with one entry.
    const std::string text = row->value_int() != 0 ? IntegerText(row->value_int()) : row->value_string();
    for (double v : Arrary::toNumber(split(text, '|'))) out.push_back(v / scale);
    return out;
}

}  // namespace

std::optional<double> Number(std::string_view name) {
    const cfg_gen::game_row* row = Row(name);
    if (!row) return std::nullopt;
    // An integer of 0 counts as not set, so a tunable that is really 0 has to get it from the text
    // column.
    if (row->value_int() != 0) return double(row->value_int());
    return TextToNumber(row->value_string());
}

std::vector<double> EffortInterval() { return ZeroFirst("effortInterval", 1); }
std::vector<double> AlchemyLevel() { return ZeroFirst("alchemyLevel", 10000); }

std::optional<std::int32_t> NpcBuilding(std::int32_t npcId) {
    std::optional<std::int32_t> found;
    for (const auto& row : _cfg.building)
        for (std::int32_t npc : row.npc())
            if (npc > 0 && npc == npcId) found = row.id();
    return found;
}

std::optional<std::int32_t> AchievementPrevious(std::int32_t id) {
    std::optional<std::int32_t> found;
    for (const auto& row : _cfg.achievement)
        if (row.next_achievement() > 0 && row.next_achievement() == id) found = row.id();
    return found;
}

}  // namespace layer::define

#include "host/DefaultSceneObjectInfo.h"

namespace layer::define {
double CanvasPixelPerUnit() { return DefaultSceneObjectInfo::ReferencePixelsPerUnit; }
}  // namespace layer::define

namespace layer::define {
const HandBookEntry* HandBookEntryOf(std::int32_t, std::int32_t) { return nullptr; }
}  // namespace layer::define
