// The rules the sample set keeps, one row each: references between tables,
// prefabs the data holds or the code builds from an id, the naming of
// pictures, level runs, rates, the counts a screen divides by, where a story
// the NPC dialog starts ends, and the frames of what a card or a reveal shows.
#include <limits>

#include "config_tables/DataCheck.h"
#include "host/prefabs.pb.h"
#include "system/Draw/DrawBox.h"
#include "system/Draw/DrawShowItem.h"
#include "system/Gather/GatherScene.h"

namespace layer::datacheck {

namespace {

// The second argument of a condition names a row of the kind its condition
// class looks up; the other conditions take a value alone.
const std::map<std::string_view, std::string_view> kConditionArgument = {
    {"101", "property"}, {"102", "property"},
    {"103", "item"}, {"108", "item"}, {"112", "item"}, {"127", "item"},
    {"104", "task"},
    {"100", "area type or any"}, {"110", "area type or any"}, {"122", "area type or any"},
    {"113", "pot line"},
    {"114", "fairy"}, {"121", "fairy"},
};

// A handbook page's entries name rows of its kind.
const std::map<std::string_view, std::string_view> kBookPage = {
    {"1", "material"}, {"2", "plant"}, {"3", "formula"}, {"4", "fairy"}, {"5", "achievement"}, {"6", "decoration"},
};

// The upper bound of the Range rules on chances and ratios, where 2500 stands for a quarter and
// 10000 for the whole. The planted activity rate of 12000 is therefore reported as above 10000.
// Most of these rules start at 0, so a chance may be nil, but the discount of shop_goods starts at
// 1 and may not be. It is a double like the other bounds, so that it can share a field with
// kNoTop.
constexpr double kWhole = 10000;  // chances and ratios are ten-thousandths
// For Range rules that have only a lower bound. No finite number compares above infinity, so such
// a rule can fail only at its lower end: with a lower bound of 1, an add_grid of 0 is reported as
// below 1, while a large value passes. The rules that use it all start at 1, which keeps zero and
// negative numbers away from the divisions and page counts.
constexpr double kNoTop = std::numeric_limits<double>::infinity();

// The prefix the settlement cell's rarity effects are built from: its
// catalogue tuning, else the class's own.
std::string RarityEffectPrefix(const Catalogue& catalogue) {
    // Two lookups have to succeed before the tuning is used: a prefab bound to the class, then the
    // entry in its map. If either finds nothing, control falls through to the class's own value,
    // and the end test keeps a missing entry from being dereferenced. What counts is that the
    // entry is present, whatever its text. The result is returned as a string of its own, so the
    // rule that takes it doesn't depend on the prefab message afterwards.
    if (const hostres::Prefab* cell = catalogue.FindBound("DrawShowItem"))
        if (auto it = cell->tuning().find("elfRarityEffectPath"); it != cell->tuning().end()) return it->second;
    // A temporary object is made just to read the value its member starts with. The path is thus
    // written in one place, the class, and a changed default reaches the rule without an edit
    // here. The returned string is built before the temporary is destroyed, so nothing refers to
    // it later.
    return DrawShowItem().elfRarityEffectPath;
}

}  // namespace

// Builds the whole rule list for one catalogue. Two values come from that catalogue, the rarity
// effect prefix and the number of growth cells, so the list should go to Check together with the
// catalogue it was built from, and be built again after a change to it. Each rule gives its kind,
// table and column by name, then its options. The names are plain text that the compiler can't
// verify; Check reports a rule whose table, column or space doesn't exist, so a misspelling shows
// up as a breach of its own.
std::vector<Rule> SampleRules(const Catalogue& catalogue) {
    using enum Kind;
    // Sets only the separator, for columns that hold a list joined by '|'. The Pieces rule counts
    // with it: "Seed|Sprout|Growing|Ripe" gives four pieces. The rules on the dialog rows of game
    // can't share it, because the pieces of one value mean different things there: they add an
    // index, 0 for the npc and 1 for the desc. The rule on speedUpTime also splits into groups at
    // '&' first, so a value such as "501|10&502|20" would yield 501 and 502. Each rule takes a
    // copy, so this local may go when the function returns.
    const Pick bar{.piece = '|'};
    // Shared by the four rules whose column is the argument of a condition. Such a rule has no
    // fixed space: the column named in by is read from the same row, and its value picks the space
    // from the map. Condition 104 sends the argument to task, for example, and 114 to fairy. In
    // the test, task 16 has its argument set to 99999 and the report says it is not in item, so
    // the condition of that row is one of those mapped to item. The rules keep only this pointer,
    // which stays valid because the map has static storage.
    const std::map<std::string_view, std::string_view>* condition = &kConditionArgument;
    // Counted from the prefab, not written as a number, so that adding or removing a growth cell
    // in the catalogue moves the rule with it. It serves as both the lower and the upper bound of
    // the Pieces rule, which therefore demands exactly this many texts. With the three cells of
    // the tested catalogue, a desc of four texts is reported as holding 4 values, not 3. It is
    // stored as a double, the type of the bounds, because a non-constant integer would not convert
    // inside the braces of a rule.
    const double growthCells = catalogue.CountBound("HandbookPlantDetail", "HandbookPlantGrow");
    // A column may appear in several rules, and each applies on its own. The item_id of activity
    // must name a reward and also have a frame: 95001 passes the first rule and fails the second.
    // In game, where one value column serves many settings, where limits a rule to the rows with
    // the given names. The none option admits a column left unset, and by on a Run rule counts
    // each group separately. A Picture rule joins prefix and tail, so item 500 must have
    // sprite/common/item/icon/500. The tests compare complete reports, so a new rule that also
    // catches a planted row changes the expected lines.
    return {
        // References between tables.
        {Names, "achievement", "achievement_condition", {.space = "condition"}},
        {Names, "achievement", "condition_parm2", {.by = "achievement_condition", .choices = condition}},
        {Names, "achievement", "next_achievement", {.space = "achievement", .none = true}},
        {Names, "achievement", "reward", {.space = "randomdrop"}},
        {Names, "activity", "item_id", {.space = "reward"}},
        {Names, "alchemy_elf", "item_id", {.space = "fairy"}},
        {Names, "area", "unlock_item", {.space = "item"}},
        {Names, "area", "unlock_condition", {.space = "condition"}},
        {Names, "area", "unlock_condition_parm2", {.by = "unlock_condition", .choices = condition}},
        {Names, "area", "extra_drop", {.space = "randomdrop"}},
        {Names, "book", "book_id", {.by = "type", .choices = &kBookPage}},
        {Names, "building", "npc", {.space = "npc", .none = true}},
        {Names, "building", "func", {.space = "func"}},
        {Names, "building", "task", {.space = "task", .none = true}},
        {Names, "building", "level", {.space = "witch", .none = true}},
        {Names, "building", "scene", {.space = "class"}},
        {Names, "chapter", "num", {.space = "task"}},
        {Names, "checkin", "reward", {.space = "item"}},
        {Names, "entrust", "npc", {.space = "npc", .pick = bar}},
        {Names, "entrust", "title", {.space = "desc", .pick = bar}},
        {Names, "entrust", "desc", {.space = "desc", .pick = bar}},
        {Names, "entrust", "extra_reward", {.space = "item", .none = true}},
        {Names, "fairy", "pro_id", {.space = "property"}},
        {Names, "fairy", "devo_id", {.space = "fairy", .none = true}},
        {Names, "fairy", "evo_id", {.space = "fairy", .none = true}},
        {Names, "fairy", "evo_material", {.space = "item", .none = true}},
        {Names, "formula", "material", {.space = "item"}},
        {Names, "func", "task", {.space = "task", .none = true}},
        {Names, "func", "level", {.space = "witch", .none = true}},
        {Names, "func", "scene", {.space = "class"}},
        {Names, "game", "value_int", {.space = "npc", .where = {.column = "name", .is = {"hearsayNpc"}}}},
        {Names, "game", "value_int", {.space = "item", .where = {.column = "name", .is = {"failureReward"}}}},
        {Names, "game", "value_string", {.space = "desc", .pick = bar, .where = {.column = "name", .is = {"monthDesc"}}}},
        {Names, "game", "value_string",
         {.space = "item",
          .pick = {.group = '&', .piece = '|', .index = 0},
          .where = {.column = "name", .is = {"speedUpTime", "activity1Use", "activity2Use"}}}},
        {Names, "game", "value_string",
         {.space = "npc",
          .pick = {.piece = '|', .index = 0},
          .where = {.column = "name", .is = {"groceryDialog", "payShopDialog", "mysteriousDialog", "furnitureShopDialog"}}}},
        {Names, "game", "value_string",
         {.space = "desc",
          .pick = {.piece = '|', .index = 1},
          .where = {.column = "name", .is = {"groceryDialog", "payShopDialog", "mysteriousDialog", "furnitureShopDialog"}}}},
        {Names, "guide", "story", {.space = "story"}},
        {Names, "hearsay", "story", {.space = "story"}},
        {Names, "hearsay", "gradeLimit", {.space = "witch"}},
        {Names, "help", "viewClassName", {.space = "class"}},
        {Names, "item", "sell_coin", {.space = "item", .none = true}},
        {Names, "item", "systemId", {.space = "func"}},
        {Names, "item", "station_level_limit", {.space = "witch", .none = true}},
        {Names, "mail", "from", {.space = "npc"}},
        {Names, "material", "item_id", {.space = "item"}},
        {Names, "npc", "love_gift", {.space = "item", .none = true}},
        {Names, "npc", "mail", {.space = "mail", .none = true}},
        {Names, "npc", "random_reward", {.space = "randomdrop", .none = true}},
        {Names, "npc", "greet", {.space = "story"}},
        {Names, "npc", "talk", {.space = "story"}},
        {Names, "plant", "seed_id", {.space = "item"}},
        {Names, "plant", "show_item", {.space = "item"}},
        {Names, "plant", "cost", {.space = "randomdrop", .none = true}},
        {Names, "plant", "unlock_condition", {.space = "condition"}},
        {Names, "plant", "unlock_parm2", {.by = "unlock_condition", .choices = condition}},
        {Names, "plant", "req_fairy_lvl", {.space = "exp", .none = true}},
        {Names, "plant_place", "item_cost", {.space = "item"}},
        {Names, "plant_place", "task", {.space = "task", .none = true}},
        {Names, "plant_place", "level", {.space = "witch", .none = true}},
        {Names, "pot", "pot_id", {.space = "item"}},
        {Names, "pot", "upgrade_material", {.space = "item", .none = true}},
        {Names, "pot", "upgraded", {.space = "pot", .none = true}},
        {Names, "pot", "can_plant", {.space = "plant"}},
        {Names, "pot", "task", {.space = "task", .none = true}},
        {Names, "pot", "need_lvl", {.space = "witch", .none = true}},
        {Names, "pray", "reward", {.space = "item"}},
        {Names, "randomdrop", "item_id", {.space = "reward"}},
        {Names, "shop_goods", "item_id", {.space = "item"}},
        {Names, "shop_goods", "cost_item", {.space = "item"}},
        {Names, "store", "item_cost", {.space = "item"}},
        {Names, "story", "role", {.space = "npc", .none = true}},
        {Names, "task", "task_npc", {.space = "npc"}},
        {Names, "task", "story", {.space = "story"}},
        {Names, "task", "chat", {.space = "story"}},
        {Names, "task", "complete_story", {.space = "story", .none = true}},
        {Names, "task", "story_link", {.space = "func", .none = true}},
        {Names, "task", "link_to", {.space = "func", .none = true}},
        {Names, "task", "complete_condition", {.space = "condition"}},
        {Names, "task", "complete_parm2", {.by = "complete_condition", .choices = condition}},
        {Names, "task", "reward", {.space = "randomdrop"}},
        {Names, "task", "next_task", {.space = "task"}},
        {Names, "task", "lvl", {.space = "witch", .none = true}},
        {Names, "workshop", "func", {.space = "func", .none = true}},
        {Names, "workshop", "item", {.space = "decoration"}},

        // Levels: the experience and player levels run from 1 without a gap, and
        // every level a row allows has its experience row.
        {Run, "exp", "lvl"},
        {Run, "witch", "level"},
        {Names, "witch", "level", {.space = "exp"}},
        {Names, "fairy", "initLvl", {.space = "exp"}},
        {Names, "fairy", "maxLvl", {.space = "exp"}},
        {Run, "pot", "level", {.by = "sub_type"}},
        {Run, "area", "lvl", {.by = "type"}},
        {Run, "plant_place", "place"},
        {Run, "checkin", "day", {.by = "type"}},

        // Prefabs the data holds, or the code builds from an id, and the chests'
        // effect for every elf's rarity.
        {Prefab, "npc", "path"},
        {Prefab, "workshop", "home_view"},
        {Prefab, "area", "type", {.prefix = std::string(GatherSceneArea::kPrefabFolder), .where = {.column = "type", .space = "gather tile"}}},
        {Prefab, "activity", "activity_id", {.prefix = std::string(DrawBox::kPrefabPath)}},
        {Prefab, "fairy", "rarity", {.prefix = RarityEffectPrefix(catalogue)}},
        {Names, "fairy", "rarity", {.space = "chest effect"}},

        // Pictures and story portraits: their folder and the row's id.
        {Picture, "achievement", "icon", {.prefix = "sprite/handbook/achievement/", .tail = "ID"}},
        {Picture, "area", "icon", {.prefix = "sprite/gather/area/", .tail = "type"}},
        {Picture, "fairy", "head_icon", {.prefix = "sprite/common/elf/head/", .tail = "ID"}},
        {Picture, "fairy", "body_pic", {.prefix = "sprite/common/elf/body/", .tail = "ID"}},
        {Picture, "fairy", "book_head", {.prefix = "sprite/handbook/elf/", .tail = "ID"}},
        {Picture, "fairy", "source_icon", {.space = "item", .prefix = "sprite/common/item/icon/"}},
        {Picture, "formula", "icon", {.prefix = "sprite/common/formula/", .tail = "ID"}},
        {Picture, "func", "icon", {.prefix = "sprite/common/func/icon_", .tail = "ID"}},
        {Picture, "item", "icon", {.prefix = "sprite/common/item/icon/", .tail = "ID"}},
        {Picture, "item", "small_icon", {.prefix = "sprite/common/item/small/", .tail = "ID"}},
        {Picture, "npc", "small_avatar", {.prefix = "sprite/npc/small/", .tail = "ID"}},
        {Picture, "npc", "head_icon", {.prefix = "sprite/npc/head/", .tail = "ID"}},
        {Picture, "npc", "head_icon_grey", {.prefix = "sprite/npc/head_grey/", .tail = "ID"}},
        {Picture, "npc", "draw", {.prefix = "sprite/npc/draw/", .tail = "ID"}},
        {Picture, "npc", "frame_color", {.prefix = "sprite/story/frame/frame_", .tail = "ID"}},
        {Picture, "npc", "path", {.prefix = "prefabs/story/role/npc_", .tail = "ID"}},
        {Picture, "plant", "pic", {.prefix = "sprite/plant/", .suffix = "/p", .tail = "seed_id"}},
        {Picture, "pot", "pic", {.prefix = "sprite/culture/pot/", .tail = "pot_id"}},
        {Picture, "story", "scene_bg", {.prefix = "sprite/story/bg/", .none = true}},
        {Picture, "story", "pic", {.prefix = "sprite/story/pic/", .none = true}},
        {Picture, "task", "unlock_icon", {.space = "func", .prefix = "sprite/common/func/icon_", .pick = bar}},
        {Picture, "workshop", "pic", {.prefix = "sprite/lobby/workshop/", .tail = "ws_id"}},

        // Chances and ratios in ten-thousandths.
        {Range, "activity", "pro", {.lo = 0, .hi = kWhole}},
        {Range, "alchemy_elf", "pro", {.lo = 0, .hi = kWhole}},
        {Range, "alchemy_result", "star", {.lo = 0, .hi = kWhole}},
        {Range, "alchemy_result", "pro", {.lo = 0, .hi = kWhole}},
        {Range, "area", "extra_pro", {.lo = 0, .hi = kWhole}},
        {Range, "entrust", "extra_pro", {.lo = 0, .hi = kWhole}},
        {Range, "formula", "max_success", {.lo = 0, .hi = kWhole}},
        {Range, "formula", "success_rate", {.lo = 0, .hi = kWhole}},
        {Range, "formula", "elf_rate", {.lo = 0, .hi = kWhole}},
        {Range, "randomdrop", "item_pro", {.lo = 0, .hi = kWhole}},
        {Range, "shop_goods", "discount", {.lo = 1, .hi = kWhole}},
        {Range, "fairy", "cost_factor", {.lo = 1, .hi = kNoTop}},
        {Range, "game", "value_int",
         {.lo = 0, .hi = kWhole, .where = {.column = "name", .is = {"volumeControl", "soundEffectControl", "viceLandRatio"}}}},
        {Range, "game", "value_string",
         {.lo = 0,
          .hi = kWhole,
          .pick = bar,
          .where = {.column = "name",
                    .is = {"alchemyLevel", "alchemyStar1", "alchemyStar2", "alchemyStar3", "alchemyStar4", "alchemyStar5"}}}},

        // Counts a screen divides by, or pages and steps it counts with.
        {Range, "exp", "next_exp", {.lo = 1, .hi = kNoTop, .where = {.column = "lvl", .space = "exp below the top"}}},
        {Range, "formula", "max_mastery", {.lo = 1, .hi = kNoTop}},
        {Range, "fairy", "awaken", {.lo = 1, .hi = kNoTop}},
        {Range, "area", "explore_need", {.lo = 1, .hi = kNoTop}},
        {Range, "area", "time_cost", {.lo = 1, .hi = kNoTop}},
        {Range, "plant", "harvest_time", {.lo = 1, .hi = kNoTop}},
        {Range, "store", "add_grid", {.lo = 1, .hi = kNoTop}},
        {Range, "game", "value_int", {.lo = 1, .hi = kNoTop, .where = {.column = "name", .is = {"placePerPage", "maxPage"}}}},

        // One stage text per growth cell of the handbook's plant detail.
        {Pieces, "plant", "desc", {.lo = growthCells, .hi = growthCells, .pick = bar}},

        // Every story the NPC dialog plays ends on its buttons.
        {StoryEnd, "npc", "greet"},
        {StoryEnd, "npc", "talk"},
        {StoryEnd, "hearsay", "story"},
        {StoryEnd, "task", "story"},
        {StoryEnd, "task", "chat"},
        {StoryEnd, "task", "complete_story", {.none = true}},

        // What a reveal or an item card shows has a frame of its own.
        {Frame, "activity", "item_id"},
        {Frame, "randomdrop", "item_id"},
        {Frame, "checkin", "reward"},
        {Frame, "pray", "reward"},
        {Frame, "item", "ID", {.where = {.column = "visible", .is = {"0"}, .negate = true}}},
    };
}

}  // namespace layer::datacheck
