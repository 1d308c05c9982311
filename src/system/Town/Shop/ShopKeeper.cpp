/*
 * Turns one game setting into a dialog entry: the text is split at the bar, both halves are parsed
 * as whole numbers, and the second picks the desc row whose text is spoken.
 */
#include "system/Town/Shop/ShopKeeper.h"

#include <cmath>
#include <string>

#include "cfg_msg/desc.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/qz.h"

namespace layer {

namespace {
constexpr std::int32_t kRightSite = 2;

std::optional<std::int32_t> WholeNumber(const std::string& text) {
    const std::optional<double> n = TextToNumber(text);
    // Infinity fails the range test and NaN the floor test, so the cast below stays defined: 12
    // passes, 12.5 gives none.
    if (!n || *n != std::floor(*n) || std::fabs(*n) > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}
}  // namespace

std::optional<StoryController::DialogEntry> ShopKeeperLine(std::string_view setting) {
    const std::optional<std::string> value = GameData::GameDefine ? GameData::GameDefine->Text(setting) : std::nullopt;
    // "7|301" gives NPC 7 and desc 301; with one or three pieces both numbers stay empty and the
    // error branch runs.
    const std::vector<std::string> pieces = value ? split(*value, '|') : std::vector<std::string>{};
    const std::optional<std::int32_t> npc = pieces.size() == 2 ? WholeNumber(pieces[0]) : std::nullopt;
    const std::optional<std::int32_t> desc = pieces.size() == 2 ? WholeNumber(pieces[1]) : std::nullopt;
    if (!npc || !desc) {
        LogError("ShopKeeperLine: the game setting " + std::string(setting) + " is not \"npc id|desc id\":",
                 value.value_or(""));
        return std::nullopt;
    }
    const cfg_gen::desc_row* row = _cfg.get_desc(*desc);
    if (!row) return std::nullopt;
    return StoryController::DialogEntry{row->desc(), *npc, kRightSite};
}

}  // namespace layer
