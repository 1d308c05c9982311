// The sample set is complete and consistent: every id the game names by value
// has its row, every reference between tables resolves, and the shapes the
// readers rely on (parallel lists, level runs, positions) hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/activity.pb.h"
#include "cfg_msg/alchemy_elf.pb.h"
#include "cfg_msg/area.pb.h"
#include "cfg_msg/book.pb.h"
#include "cfg_msg/building.pb.h"
#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/checkin.pb.h"
#include "cfg_msg/condition.pb.h"
#include "cfg_msg/desc.pb.h"
#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/func.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/guide.pb.h"
#include "cfg_msg/hearsay.pb.h"
#include "cfg_msg/help.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/mail.pb.h"
#include "cfg_msg/material.pb.h"
#include "cfg_msg/message.pb.h"
#include "cfg_msg/npc.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/pray.pb.h"
#include "cfg_msg/property.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "cfg_msg/store.pb.h"
#include "cfg_msg/story.pb.h"
#include "cfg_msg/task.pb.h"
#include "cfg_msg/witch.pb.h"
#include "cfg_msg/workshop.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "config_tables/cfg.h"

namespace layer {
namespace {

// Numbers of a "|"-separated text; empty pieces are dropped, as the readers split.
std::vector<double> Numbers(const std::string& text, char separator = '|') {
    std::vector<double> out;
    std::size_t start = 0;
    // The bound is inclusive so that a text ending in a separator gets one last round with an
    // empty piece, which is dropped. When no separator is left, end becomes the text's size, start
    // moves one past it and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            const std::optional<double> n = TextToNumber(piece);
            // A piece that is not a number fails the running test but does not stop the split. The
            // result is then shorter than the list of pieces, so a caller's size check may fail as
            // well.
            EXPECT_TRUE(n.has_value()) << "'" << piece << "' in '" << text << "'";
            if (n) out.push_back(*n);
        }
        start = end + 1;
    }
    return out;
}

// Splits like Numbers but keeps the pieces as text, for lists whose entries are lists themselves
// or need not be numbers. "a|b&c|d" split at '&' gives "a|b" and "c|d", and each of these can then
// go through Numbers. An empty text gives no pieces at all.
std::vector<std::string> Pieces(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Shared lookups for the checks below, which read the tables through the global _cfg. The test
// framework builds a new fixture for each test, so the data member is constructed before a test
// body runs and destroyed after it.
class CfgSampleData : public ::testing::Test {
protected:
    // The game table is searched by name with a full scan instead of by key. The result points
    // into the loaded table, so it is valid only while that table stays loaded, and it is null
    // when no row has the name.
    static const cfg_gen::game_row* Tunable(const std::string& name) {
        const cfg_gen::game_row* found = nullptr;
        for (const auto& row : _cfg.game)
            if (row.name() == name) found = &row;  // a later row of one name wins
        return found;
    }
    // The tunable as the definitions read it: value_int unless it is 0, else the text.
    static std::string TunableText(const std::string& name) {
        // A missing row and a row whose two value columns are both blank give the same empty text,
        // so a caller that must tell them apart asks Tunable as well. A tunable whose value is 0
        // has to stand in the text column, since a value_int of 0 means "read the text".
        const cfg_gen::game_row* row = Tunable(name);
        if (!row) return {};
        return row->value_int() != 0 ? IntegerText(row->value_int()) : row->value_string();
    }
    // A reward id carries no mark of its table, so each of the three tables that can hold it is
    // asked. The answer is unambiguous only while item, formula and elf ids stay disjoint, which
    // ItemFormulaAndElfIdsNeverCoincide checks.
    static bool IsRewardId(int id) {
        return _cfg.exist_item(id) || _cfg.exist_formula(id) || _cfg.exist_fairy(id);
    }

    cfgtest::SampleData data;
};

TEST_F(CfgSampleData, EveryErrorSignHasAMessageRow) {
    std::vector<int> codes;
    // The codes form four runs with gaps between them: 0 to 18, 21, 800 to 812 and 1000 to 1041,
    // which is 19 + 1 + 13 + 42 = 75 codes. A new message row needs its code added here.
    for (int c = 0; c <= 18; ++c) codes.push_back(c);
    codes.push_back(21);
    for (int c = 800; c <= 812; ++c) codes.push_back(c);
    for (int c = 1000; c <= 1041; ++c) codes.push_back(c);
    for (int code : codes) {
        const cfg_gen::message_row* row = _cfg.get_message(code, false);
        ASSERT_NE(row, nullptr) << "message " << code;
        EXPECT_FALSE(row->desc().empty()) << code;
        EXPECT_TRUE(row->type() >= 1 && row->type() <= 4) << code;
        // Only types 1 and 4 must carry a positive time; the other two types are not checked for
        // one.
        if (row->type() == 1 || row->type() == 4) {
            EXPECT_GT(row->time(), 0) << code;
        }
    }
    // The loop proves that each listed code has a row, and the equal count proves that the table
    // has no row beyond them. Both halves are needed to catch a row added without its code.
    EXPECT_EQ(_cfg.count_of_message(), static_cast<int>(codes.size()));
}

TEST_F(CfgSampleData, MessageRowsFitHowTheClientRaisesThem) {
    // These codes must be of type 2 or 3, a narrower demand than the range 1 to 4 that the test
    // above makes of every row.
    for (int code : {1003, 1017, 1018, 1032, 1038, 1041}) {
        const auto* row = _cfg.get_message(code);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->type() == 2 || row->type() == 3) << code << " takes a confirm action: a choice box";
    }
    const std::regex placeholder("%s");
    for (const auto& row : _cfg.message) {
        // The distance between the first match and the end iterator is the number of "%s" in the
        // text. The iterators point into the row's own string, so it has to outlive the count,
        // which it does because desc() refers to the stored field.
        const auto n = std::distance(std::sregex_iterator(row.desc().begin(), row.desc().end(), placeholder),
                                     std::sregex_iterator());
        // The set lists the messages that take one argument. Each other row must have no
        // placeholder, so adding "%s" to a text means adding its id here, and removing it means
        // taking the id out.
        const bool oneArgument = std::set<int>{1013, 1017, 1018, 1027, 1039, 1041}.count(row.msg_id()) > 0;
        EXPECT_EQ(n, oneArgument ? 1 : 0) << "message " << row.msg_id() << ": " << row.desc();
    }
}

TEST_F(CfgSampleData, ConditionsCoverTheirIdsWithTheirArguments) {
    // Arguments each condition class hands to the formatter, by id.
    std::map<int, int> arguments;
    // Ids are grouped by argument count: 15 ids take one, 12 take two and condition 104 takes
    // three, 28 in total. The size check after the lists catches an id entered twice, because the
    // map would then hold fewer entries.
    for (int id : {105, 106, 107, 109, 111, 115, 116, 117, 118, 119, 120, 123, 124, 125, 126}) arguments[id] = 1;
    for (int id : {101, 102, 103, 108, 112, 127, 100, 110, 122, 113, 114, 121}) arguments[id] = 2;
    arguments[104] = 3;
    ASSERT_EQ(arguments.size(), 28u);
    EXPECT_EQ(_cfg.count_of_condition(), 28);
    // The capture group takes the digits between the braces, so "{1}" yields 1.
    const std::regex placeholder(R"(\{(\d+)\})");
    for (const auto& [id, count] : arguments) {
        const auto* row = _cfg.get_condition(id);
        ASSERT_NE(row, nullptr) << "condition " << id;
        // A set, because a text may use the same placeholder more than once and only the distinct
        // indexes matter.
        std::set<int> used;
        for (auto it = std::sregex_iterator(row->desc().begin(), row->desc().end(), placeholder); it != std::sregex_iterator(); ++it)
            used.insert(std::stoi((*it)[1]));
        EXPECT_FALSE(used.empty()) << id << ": " << row->desc();
        // Placeholders count from 0, so an index must be below the argument count: with two
        // arguments "{0}" and "{1}" pass and "{2}" fails. A text need not use each argument, but
        // the check before this one wants at least one placeholder.
        for (int u : used) EXPECT_LT(u, count) << id << ": " << row->desc();
        EXPECT_FALSE(row->name().empty()) << id;
    }
    // The two lock texts name their task (with its number) and their level.
    EXPECT_EQ(_cfg.get_condition(104)->desc().find("{0}"), std::string::npos);
    EXPECT_NE(_cfg.get_condition(104)->desc().find("{1}"), std::string::npos);
    EXPECT_NE(_cfg.get_condition(109)->desc().find("{0}"), std::string::npos);
}

// The second argument of a condition names a row of the kind its condition
// class looks up: property, item, task, area type, pot line or elf.
TEST_F(CfgSampleData, ConditionParametersNameTheirRows) {
    // Maps a condition id to the table its second argument must be found in. Area types and pot
    // lines are not the keys of their tables, so those cases scan the rows for a match, while the
    // others use the keyed lookup. For 100, 110 and 122 a parameter of 0 passes without any row. A
    // condition missing from the switch passes unchecked, so a new one that names a row needs its
    // own case.
    auto paramExists = [](int condition, int param) -> bool {
        switch (condition) {
            case 101: case 102: return _cfg.exist_property(param);
            case 103: case 108: case 112: case 127: return _cfg.exist_item(param);
            case 104: return _cfg.exist_task(param);
            case 100: case 110: case 122:
                return param == 0 || std::any_of(_cfg.area.begin(), _cfg.area.end(), [&](const auto& a) { return a.type() == param; });
            case 113: return std::any_of(_cfg.pot.begin(), _cfg.pot.end(), [&](const auto& p) { return p.sub_type() == param; });
            case 114: case 121: return _cfg.exist_fairy(param);
            default: return true;  // the value alone
        }
    };
    // Tasks, achievements, areas and plants each store a condition with its parameters under their
    // own column names, so each table is walked separately through the same lambda.
    for (const auto& t : _cfg.task)
        EXPECT_TRUE(paramExists(t.complete_condition(), t.complete_parm2())) << "task " << t.id();
    for (const auto& a : _cfg.achievement)
        EXPECT_TRUE(paramExists(a.achievement_condition(), a.condition_parm2())) << "achievement " << a.id();
    for (const auto& a : _cfg.area)
        EXPECT_TRUE(paramExists(a.unlock_condition(), a.unlock_condition_parm2())) << "area " << a.id();
    for (const auto& p : _cfg.plant) EXPECT_TRUE(paramExists(p.unlock_condition(), p.unlock_parm2())) << "plant " << p.seed_id();
}

TEST_F(CfgSampleData, FunctionsBuildingsAndShopsByValue) {
    for (int id = 400; id <= 420; ++id) {
        // 418 is the one gap in the run from 400 to 420, and it must stay a gap: a row added under
        // that id fails here. The continue keeps the row checks below from running on a missing
        // row.
        if (id == 418) {
            EXPECT_FALSE(_cfg.exist_func(id));
            continue;
        }
        const auto* row = _cfg.get_func(id);
        ASSERT_NE(row, nullptr) << "function " << id;
        EXPECT_FALSE(row->name().empty()) << id;
        EXPECT_TRUE(std::set<std::string>({"TownController", "GatherController", "MetallurgyController", "DrawController",
                                           "PottingController", "LobbyController"})
                        .count(row->scene()))
            << id << " " << row->scene();
        // 0 stands for no task; any other value must be a task row.
        EXPECT_TRUE(row->task() == 0 || _cfg.exist_task(row->task())) << id;
    }
    // The town's seven buildings; the first row is not one of them.
    for (int id : {81, 82, 83, 84, 86, 87, 88}) EXPECT_EQ(_cfg.get_building(id)->scene(), "TownController") << id;
    EXPECT_FALSE(_cfg.exist_building(85));
    // The seven ids above plus the row at position 1 make 8. That row's scene differs from theirs,
    // so it cannot be one of the seven, and the count leaves no room for a further building.
    EXPECT_EQ(_cfg.count_of_building(), 8);
    EXPECT_NE(_cfg.idx_at_building(1)->scene(), "TownController");

    std::set<int> shopTypes;
    for (const auto& row : _cfg.shop_goods) {
        shopTypes.insert(row.type());
        EXPECT_TRUE(_cfg.exist_item(row.item_id())) << row.goods();
        EXPECT_TRUE(_cfg.exist_item(row.cost_item())) << row.goods();
        EXPECT_GT(row.cost_price(), 0) << row.goods();
        // A row with limit_type 0 has no limit and its limit_times is ignored; any other type
        // needs at least one purchase.
        EXPECT_TRUE(row.limit_type() == 0 || row.limit_times() > 0) << row.goods();
    }
    // Comparing whole sets works in both directions: a type without goods fails, and so does a row
    // of a type outside the set, such as 4.
    EXPECT_EQ(shopTypes, (std::set<int>{1, 2, 3, 5}));
}

TEST_F(CfgSampleData, EnumeratedValuesAreCovered) {
    for (int id : {500, 501, 507, 508, 510, 511}) EXPECT_EQ(_cfg.get_item(id)->item_type(), 1) << id;
    // The values that occur are gathered first and compared as sets afterwards, so the test
    // notices both a value no row uses and one that is not listed.
    std::set<int> itemTypes, plantTypes, qualities, potTypes;
    for (const auto& row : _cfg.item) itemTypes.insert(row.item_type());
    for (const auto& row : _cfg.plant) {
        plantTypes.insert(row.type());
        qualities.insert(row.quality());
    }
    for (const auto& row : _cfg.pot) potTypes.insert(row.type());
    EXPECT_EQ(itemTypes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(plantTypes, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(potTypes, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3}));

    // The four lands serve as the yardstick for the five tables below. Areas may also have the
    // value 0, and plants, pots and elves must match the four exactly.
    const std::set<int> lands{1, 2, 3, 4};
    std::set<int> areaLands, materialLands, plantLands, potLands, elfLands;
    for (const auto& row : _cfg.area) areaLands.insert(row.sort());
    for (const auto& row : _cfg.material) materialLands.insert(row.sort());
    for (const auto& row : _cfg.plant) plantLands.insert(row.sort());
    for (const auto& row : _cfg.pot) potLands.insert(row.sort());
    for (const auto& row : _cfg.fairy) elfLands.insert(row.sort1());
    EXPECT_EQ(areaLands, (std::set<int>{0, 1, 2, 3, 4})) << "each land and one area without land";
    // Materials only have to include the four lands, so further values are allowed here, unlike in
    // the other tables. std::includes needs sorted ranges, which std::set provides.
    EXPECT_TRUE(std::includes(materialLands.begin(), materialLands.end(), lands.begin(), lands.end()));
    EXPECT_EQ(plantLands, lands);
    EXPECT_EQ(potLands, lands);
    EXPECT_EQ(elfLands, lands);

    for (int id = 1; id <= 7; ++id) EXPECT_FALSE(_cfg.get_property(id)->name().empty()) << id;
    for (int id : {400016, 400017}) EXPECT_TRUE(_cfg.exist_desc(id)) << id;
}

TEST_F(CfgSampleData, ItemFormulaAndElfIdsNeverCoincide) {
    // Formulas are held against items and elves, then elves against items, which covers all three
    // pairs. Lists such as the drops store a bare id, so an id found in two tables would leave
    // open which row is meant.
    for (const auto& row : _cfg.formula) EXPECT_FALSE(_cfg.exist_item(row.id()) || _cfg.exist_fairy(row.id())) << row.id();
    for (const auto& row : _cfg.fairy) EXPECT_FALSE(_cfg.exist_item(row.id())) << row.id();
}

TEST_F(CfgSampleData, TunablesHoldWhatTheDefinitionsParse) {
    // The names are looked up exactly as spelled. A row must exist and must also give a text that
    // is not empty, so a row with both value columns blank fails the second check only.
    for (const char* name : {"volumeControl", "soundEffectControl", "placePerPage", "maxPage", "seedTime", "timeBase",
                             "timeVariable1", "timeVariable2", "timeVariable3", "effortInterval", "viceLandRatio",
                             "dayAddFactor", "levelFactor", "alchemyLevel", "alchemyMaxStar", "failureReward",
                             "speedUpTime", "monthDesc", "mysteriousRemainTime", "groceryDialog", "payShopDialog",
                             "mysteriousDialog", "furnitureShopDialog", "groceryRefreshPrice", "prayPrice", "studyPrice",
                             "hearsayMax", "hearsayNpc", "activity1Use", "activity2Use", "alchemyStar1", "alchemyStar2",
                             "alchemyStar3", "alchemyStar4", "alchemyStar5"}) {
        EXPECT_NE(Tunable(name), nullptr) << name;
        EXPECT_FALSE(TunableText(name).empty()) << name;
    }
    // The values the rulings and examples rest on.
    EXPECT_EQ(TunableText("viceLandRatio"), "7000");
    EXPECT_EQ(TunableText("seedTime"), "3000");
    EXPECT_EQ(TunableText("timeBase"), "10");
    EXPECT_EQ(TunableText("timeVariable2"), "0.5");
    EXPECT_EQ(TunableText("timeVariable3"), "0.001");
    EXPECT_EQ(TunableText("effortInterval"), "100|300|600");
    EXPECT_EQ(TunableText("studyPrice"), "10");
    EXPECT_EQ(TunableText("hearsayMax"), "5");
    EXPECT_EQ(TunableText("alchemyMaxStar"), "4");
    EXPECT_EQ(Tunable("RefiningSelectedMax"), nullptr) << "the definitions' own default of 2 holds";

    for (const char* name : {"timeVariable1", "timeVariable2", "timeVariable3"}) EXPECT_TRUE(TextToNumber(TunableText(name))) << name;

    // One description id per month. Because Numbers drops empty pieces, a blank month shows up as
    // a size of 11 and ends the test before the ids are looked up.
    const std::vector<double> months = Numbers(TunableText("monthDesc"));
    ASSERT_EQ(months.size(), 12u);
    for (double id : months) EXPECT_TRUE(_cfg.exist_desc(id)) << id;

    // Entries are separated by '&' and the two numbers inside each by '|'. The first number must
    // be an item id and the second must be positive. The size is asserted because both positions
    // are read right after it.
    for (const std::string& pair : Pieces(TunableText("speedUpTime"), '&')) {
        const std::vector<double> entry = Numbers(pair);
        ASSERT_EQ(entry.size(), 2u) << pair;
        EXPECT_TRUE(_cfg.exist_item(entry[0])) << pair;
        EXPECT_GT(entry[1], 0) << pair;
    }
    for (const char* name : {"groceryDialog", "payShopDialog", "mysteriousDialog", "furnitureShopDialog"}) {
        // Each dialog tunable is a single pair: the person who speaks, then the description with
        // the words.
        const std::vector<double> entry = Numbers(TunableText(name));
        ASSERT_EQ(entry.size(), 2u) << name;
        EXPECT_TRUE(_cfg.exist_npc(entry[0])) << name;
        EXPECT_TRUE(_cfg.exist_desc(entry[1])) << name;
    }
    for (const auto& activity : _cfg.activity) {
        // The tunable's name is built from the id, so activity 1 reads "activity1Use". An activity
        // whose tunable is missing gives an empty text and no pieces, and the size check fails
        // with that id.
        const std::vector<std::string> uses = Pieces(TunableText("activity" + IntegerText(activity.activity_id()) + "Use"), '&');
        ASSERT_EQ(uses.size(), 2u) << activity.activity_id();
        for (const std::string& use : uses) {
            const std::vector<double> entry = Numbers(use);
            ASSERT_EQ(entry.size(), 2u) << use;
            EXPECT_TRUE(_cfg.exist_item(entry[0])) << use;
        }
        EXPECT_TRUE(IsRewardId(activity.item_id())) << activity.main_id();
    }
    // value() throws when the text is not a number, and the test framework reports the exception
    // as a failure of this test.
    EXPECT_TRUE(_cfg.exist_item(TextToNumber(TunableText("failureReward")).value()));
    EXPECT_TRUE(_cfg.exist_npc(TextToNumber(TunableText("hearsayNpc")).value()));

    const std::vector<double> effort = Numbers(TunableText("effortInterval"));
    EXPECT_TRUE(std::is_sorted(effort.begin(), effort.end()));
    // 0 is put first: n thresholds give n bands, and each elf has one bonus entry per band.
    for (const auto& elf : _cfg.fairy) EXPECT_EQ(elf.effort_bonus_size(), static_cast<int>(effort.size())) << elf.id();
    const std::vector<double> ranks = Numbers(TunableText("alchemyLevel"));
    EXPECT_EQ(ranks.size(), 5u) << "five proficiency ranks, the last bound closing the last";
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
    // levelFactor needs a number for each area level that occurs. With a top level of 5 it must
    // have at least 5 numbers; more are allowed, so the factors can be extended before the areas
    // are.
    int topAreaLevel = 0;
    for (const auto& area : _cfg.area) topAreaLevel = std::max(topAreaLevel, area.lvl());
    EXPECT_GE(Numbers(TunableText("levelFactor")).size(), static_cast<std::size_t>(topAreaLevel));
}

TEST_F(CfgSampleData, CultivationSlotsPotsAndPlants) {
    const int perPage = std::stoi(TunableText("placePerPage"));
    const int pages = std::stoi(TunableText("maxPage"));
    // The table must have exactly one row per slot: 6 slots on each of 3 pages would need 18 rows.
    // Changing either tunable therefore means adding or removing rows. The count is asserted first
    // because the loop below walks that many positions.
    ASSERT_EQ(_cfg.count_of_plant_place(), perPage * pages);
    for (int place = 1; place <= perPage * pages; ++place) {
        const auto* row = _cfg.idx_at_plant_place(place);
        ASSERT_NE(row, nullptr);
        // The slot number equals the row's position, so a slot can be read by position as well as
        // by key. Rows out of order fail here even when no slot is missing.
        EXPECT_EQ(row->place(), place);
        EXPECT_TRUE(row->task() == 0 || _cfg.exist_task(row->task())) << place;
    }
    // A pot line: consecutive ids, levels 1.., each upgrade naming the next row, the top naming none.
    std::map<int, std::vector<const cfg_gen::pot_row*>> lines;
    // Each line collects its pots in table order, so the checks on levels and ids below also test
    // the order of the rows. The pointers refer to rows of the loaded table, which this test does
    // not reload.
    for (const auto& pot : _cfg.pot) lines[pot.sub_type()].push_back(&pot);
    for (const auto& [line, pots] : lines) {
        for (std::size_t i = 0; i < pots.size(); ++i) {
            const auto& pot = *pots[i];
            // The pot at index i must have level i + 1 and the first pot's id plus i, so the third
            // pot of a line is level 3 with an id 2 above the first. A pot of a line can thus be
            // found by adding to the first id.
            EXPECT_EQ(pot.level(), static_cast<int>(i) + 1) << pot.pot_id();
            EXPECT_EQ(pot.pot_id(), pots[0]->pot_id() + static_cast<int>(i)) << pot.pot_id();
            EXPECT_EQ(_cfg.get_item(pot.pot_id())->item_type(), 6) << pot.pot_id();
            // The bound is tested before the next pot is read. Only pots with a successor need an
            // upgrade material; the last pot may hold any value that is not a pot id, such as 0.
            if (i + 1 < pots.size()) {
                EXPECT_EQ(pot.upgraded(), pots[i + 1]->pot_id());
                EXPECT_TRUE(_cfg.exist_item(pot.upgrade_material())) << pot.pot_id();
            } else {
                EXPECT_FALSE(_cfg.exist_pot(pot.upgraded())) << pot.pot_id();
            }
            // Pots and plants share one type numbering, and a pot may list only plants of its own
            // type.
            for (int plant : pot.can_plant()) EXPECT_EQ(_cfg.get_plant(plant)->type(), pot.type()) << pot.pot_id();
            EXPECT_FALSE(Pieces(pot.plant_pos(), '&').empty()) << pot.pot_id();
            // Positions are separated by '&' and each must have two numbers. The check before this
            // one is needed because the loop would pass on an empty list.
            for (const std::string& position : Pieces(pot.plant_pos(), '&')) EXPECT_EQ(Numbers(position).size(), 2u);
        }
        EXPECT_FALSE(pots[0]->task().empty()) << "line " << line << " has its placement limit on the first pot";
        // Reading pots[0] needs no check, since a line enters the map only together with its first
        // pot.
        for (int task : pots[0]->task()) EXPECT_TRUE(task == 0 || _cfg.exist_task(task)) << line;
    }
    for (const auto& plant : _cfg.plant) {
        // The item lookup is dereferenced directly, so a seed id must be an item before its type
        // can be compared.
        EXPECT_EQ(_cfg.get_item(plant.seed_id())->item_type(), 4) << plant.seed_id();
        EXPECT_TRUE(_cfg.exist_item(plant.show_item())) << plant.seed_id();
        EXPECT_TRUE(_cfg.exist_condition(plant.unlock_condition())) << plant.seed_id();
        // The skip stands after the checks that apply to all plants, so a plant of type 3 is
        // excused only from having a cost drop.
        if (plant.type() == 3) continue;  // mushrooms cost nothing to sow
        const auto* cost = _cfg.get_randomdrop(plant.cost());
        ASSERT_NE(cost, nullptr) << plant.seed_id();
        EXPECT_FALSE(cost->item_id().empty());
    }
}

TEST_F(CfgSampleData, AreasRunThroughTheirLevels) {
    std::map<int, std::vector<const cfg_gen::area_row*>> types;
    // Rows of one area type are gathered in table order, and that order has to be the level order,
    // starting at 1 without a gap.
    for (const auto& area : _cfg.area) types[area.type()].push_back(&area);
    EXPECT_GE(types.size(), 3u);
    for (const auto& [type, rows] : types) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& a = *rows[i];
            EXPECT_EQ(a.lvl(), static_cast<int>(i) + 1) << a.id();
            // The number of unlock items sets the length of the other lists, which are read side
            // by side: entry i of each belongs to the same gear. get_cost holds its list as text,
            // so its entries are counted through Numbers.
            const int gears = a.unlock_item_size();
            EXPECT_GT(gears, 0);
            EXPECT_EQ(a.time_cost_size(), gears) << a.id();
            EXPECT_EQ(a.reduce_max_size(), gears) << a.id();
            EXPECT_EQ(a.explore_need_size(), gears) << a.id();
            EXPECT_EQ(Numbers(a.get_cost()).size(), static_cast<std::size_t>(gears)) << a.id();
            // There must be a cost for each team the level allows; extra costs at the end do no
            // harm.
            EXPECT_GE(Numbers(a.pop_cost()).size(), static_cast<std::size_t>(a.team_num())) << a.id();
            // Equal neighbours are accepted, a falling value is not, so the needs can be compared
            // from the lowest up.
            EXPECT_TRUE(std::is_sorted(a.explore_need().begin(), a.explore_need().end())) << a.id();
            for (int item : a.unlock_item()) EXPECT_TRUE(_cfg.exist_item(item)) << a.id();
            EXPECT_NE(_cfg.get_randomdrop(a.extra_drop()), nullptr) << a.id();
            EXPECT_TRUE(_cfg.exist_condition(a.unlock_condition())) << a.id();
            if (i > 0) {
                // A level's drops begin with the drops of the level below.
                const auto& below = *rows[i - 1];
                // This has to be an assertion. std::equal reads as many items from this level as
                // the level below has, and with a shorter list it would run past the end.
                ASSERT_GE(gears, below.unlock_item_size());
                EXPECT_TRUE(std::equal(below.unlock_item().begin(), below.unlock_item().end(), a.unlock_item().begin())) << a.id();
                EXPECT_GE(a.team_num(), below.team_num());
            }
        }
    }
}

TEST_F(CfgSampleData, ElvesFormulasAndTheHandbook) {
    for (const auto& elf : _cfg.fairy) {
        // The number of attributes sets the length for the elf's parameter lists and for each
        // bonus text. An elf with 4 attributes needs 4 numbers in every effort_bonus entry.
        const int n = elf.pro_id_size();
        EXPECT_EQ(elf.property_parm_size(), n) << elf.id();
        EXPECT_EQ(elf.lvlup_parm_size(), n) << elf.id();
        for (int attribute : elf.pro_id()) EXPECT_TRUE(_cfg.exist_property(attribute)) << elf.id();
        for (const std::string& bonus : elf.effort_bonus()) EXPECT_EQ(Numbers(bonus).size(), static_cast<std::size_t>(n));
        EXPECT_EQ(elf.awaken_size(), elf.awaken_bonus_size()) << elf.id();
        // Only the first experience row is measured, as the price list belongs to a level and is
        // indexed by rarity.
        EXPECT_LE(elf.rarity(), _cfg.get_exp(1)->gold_cost_size()) << "exp.gold_cost has a price per rarity";
        // The links must agree from both ends: the elf named by evo_id has to name this one in
        // devo_id. The same is asked again from devo_id below, because a link stored only on the
        // later elf would not show up here. 0 means that there is no such stage.
        if (elf.evo_id() != 0) {
            EXPECT_EQ(_cfg.get_fairy(elf.evo_id())->devo_id(), elf.id());
            EXPECT_TRUE(_cfg.exist_item(elf.evo_material())) << elf.id();
            EXPECT_GT(elf.evo_num(), 0) << elf.id();
        }
        if (elf.devo_id() != 0) {
            EXPECT_EQ(_cfg.get_fairy(elf.devo_id())->evo_id(), elf.id());
        }
    }
    for (const auto& f : _cfg.formula) {
        // The three lists run in parallel, so entry i gives one ingredient, its replacement type
        // and its amount.
        EXPECT_EQ(f.material_size(), f.replace_type_size()) << f.id();
        EXPECT_EQ(f.material_size(), f.num_size()) << f.id();
        for (int m : f.material()) EXPECT_TRUE(_cfg.exist_item(m)) << f.id();
    }
    // Checked in both directions: each material row is an item of type 2, and each item of type 2
    // has a material row.
    for (const auto& m : _cfg.material) EXPECT_EQ(_cfg.get_item(m.item_id())->item_type(), 2) << m.item_id();
    for (const auto& item : _cfg.item)
        if (item.item_type() == 2) {
            EXPECT_TRUE(_cfg.exist_material(item.id())) << item.id();
        }
    // Products of one kind at rising rarity have consecutive ids.
    for (const auto& item : _cfg.item) {
        if (item.item_type() != 7 || item.rarity() == 1) continue;
        // A product of rarity 3 with id n needs an item of rarity 2 at n - 1. Rarity 1 is skipped
        // above because it begins a run, so the id before it may be anything or missing.
        const auto* lower = _cfg.get_item(item.id() - 1, false);
        ASSERT_NE(lower, nullptr) << item.id();
        EXPECT_EQ(lower->rarity(), item.rarity() - 1) << item.id();
    }

    // Each handbook page numbers its entries 1..count, and each entry names a row of its kind.
    std::map<int, std::vector<int>> pages;
    for (const auto& book : _cfg.book) {
        // The numbers are collected per page during the walk and checked only after it, since rows
        // of different pages may be mixed in the table.
        pages[book.type()].push_back(book.num());
        switch (book.type()) {
            case 1: EXPECT_EQ(_cfg.get_item(book.book_id())->item_type(), 2) << book.book_id(); break;
            case 2: EXPECT_TRUE(_cfg.exist_plant(book.book_id())) << book.book_id(); break;
            case 3: EXPECT_TRUE(_cfg.exist_formula(book.book_id())) << book.book_id(); break;
            case 4: EXPECT_TRUE(_cfg.exist_fairy(book.book_id())) << book.book_id(); break;
            case 5: EXPECT_TRUE(_cfg.exist_achievement(book.book_id())) << book.book_id(); break;
            case 6: EXPECT_EQ(_cfg.get_item(book.book_id())->item_type(), 8) << book.book_id(); break;
            // A new page type fails here until it gets its own case naming the table its entries
            // come from.
            default: ADD_FAILURE() << "page " << book.type();
        }
    }
    EXPECT_EQ(pages.size(), 6u);
    for (auto& [page, nums] : pages) {
        // Sorting lets the rows stand in any order. Comparing with 1, 2, 3 then finds gaps and
        // repeats alike: 1, 3 fails at the second entry and 1, 2, 2 at the third.
        std::sort(nums.begin(), nums.end());
        for (std::size_t i = 0; i < nums.size(); ++i) EXPECT_EQ(nums[i], static_cast<int>(i) + 1) << "page " << page;
    }
}

TEST_F(CfgSampleData, TasksChaptersStoriesAndPeople) {
    // Several story lines can share one sign, so the signs are gathered in a set. The set must be
    // complete before storyExists is first used, which is why the story table is walked before the
    // others.
    std::set<std::string> signs;
    for (const auto& line : _cfg.story) {
        signs.insert(line.sign());
        EXPECT_EQ(line.role_size(), 2) << line.story();
        // Looks and positions are read by the same index as the roles, so all three lists need two
        // entries. An unused place holds 0 as its role instead of being left out.
        EXPECT_EQ(line.look_size(), line.role_size()) << line.story();
        EXPECT_EQ(line.position_size(), line.role_size()) << line.story();
        for (int npc : line.role()) EXPECT_TRUE(npc == 0 || _cfg.exist_npc(npc)) << line.story();
    }
    auto storyExists = [&](const std::string& sign) { return signs.count(sign) > 0; };
    for (const auto& task : _cfg.task) {
        EXPECT_TRUE(task.type() == 1 || task.type() == 2) << task.id();
        EXPECT_TRUE(_cfg.exist_npc(task.task_npc())) << task.id();
        EXPECT_TRUE(_cfg.exist_condition(task.complete_condition())) << task.id();
        EXPECT_NE(_cfg.get_randomdrop(task.reward()), nullptr) << task.id();
        // The opening story and the chat are required; only the closing story may be left empty.
        EXPECT_TRUE(storyExists(task.story())) << task.id();
        EXPECT_TRUE(storyExists(task.chat())) << task.id();
        EXPECT_TRUE(task.complete_story().empty() || storyExists(task.complete_story())) << task.id();
        EXPECT_TRUE(task.link_to() == 0 || _cfg.exist_func(task.link_to())) << task.id();
        EXPECT_TRUE(task.story_link() == 0 || _cfg.exist_func(task.story_link())) << task.id();
        for (int next : task.next_task()) EXPECT_TRUE(_cfg.exist_task(next)) << task.id();
        // The three texts describe the same unlock entries side by side, so only their counts are
        // compared. A task that unlocks nothing leaves all three empty and passes with 0 pieces
        // each.
        EXPECT_EQ(Pieces(task.unlock_icon(), '|').size(), Pieces(task.unlock(), '|').size()) << task.id();
        EXPECT_EQ(Pieces(task.unlock_icon(), '|').size(), Pieces(task.icon_scale(), '|').size()) << task.id();
        // Tracked tasks belong to the building of their NPC.
        bool housed = false;
        for (const auto& building : _cfg.building)
            housed = housed || std::count(building.npc().begin(), building.npc().end(), task.task_npc()) > 0;
        // A task whose person is in no building could not be tied to a place, so at least one
        // building must list that person.
        EXPECT_TRUE(housed) << task.id();
    }
    std::set<int> inChapters;
    for (const auto& chapter : _cfg.chapter) {
        for (int id : chapter.num()) {
            ASSERT_TRUE(_cfg.exist_task(id)) << chapter.id();
            // Chapters may hold main tasks only. The loop after this one asks the reverse, that no
            // main task is left out of the chapters, which is why the ids are collected here.
            EXPECT_EQ(_cfg.get_task(id)->type(), 1) << id << " is a main task";
            inChapters.insert(id);
        }
    }
    for (const auto& task : _cfg.task)
        if (task.type() == 1) {
            EXPECT_TRUE(inChapters.count(task.id())) << task.id() << " has a chapter";
        }

    for (const auto& npc : _cfg.npc) {
        EXPECT_TRUE(storyExists(npc.greet())) << npc.id();
        // talk stores numbers while story signs are text, so the number is written out first: 12
        // looks for the sign "12".
        for (int talk : npc.talk()) EXPECT_TRUE(storyExists(IntegerText(talk))) << npc.id();
        EXPECT_EQ(npc.word_color().size(), 6u) << npc.id();
        EXPECT_EQ(npc.history_color().size(), 6u) << npc.id();
    }
    for (const auto& building : _cfg.building) {
        // 0 marks a place without a person and needs no row.
        for (int npc : building.npc()) EXPECT_TRUE(npc == 0 || _cfg.exist_npc(npc)) << building.id();
        for (int func : building.func()) EXPECT_TRUE(_cfg.exist_func(func)) << building.id();
        EXPECT_TRUE(building.task() == 0 || _cfg.exist_task(building.task())) << building.id();
    }
    for (const auto& guide : _cfg.guide) EXPECT_TRUE(storyExists(guide.story())) << guide.guide();
    EXPECT_TRUE(_cfg.exist_guide(1)) << "the first-entry episode plays guide step 1";
    for (const auto& hearsay : _cfg.hearsay) EXPECT_TRUE(storyExists(hearsay.story())) << hearsay.hearid();
    for (const auto& mail : _cfg.mail) EXPECT_TRUE(_cfg.exist_npc(mail.from())) << mail.id();
    for (const auto& entrust : _cfg.entrust) {
        const std::vector<double> npcs = Numbers(entrust.npc());
        const std::vector<double> titles = Numbers(entrust.title());
        const std::vector<double> texts = Numbers(entrust.desc());
        // Without this check an empty list of persons would pass, since empty titles and texts
        // match it in size and the loops below would have nothing to look at.
        ASSERT_FALSE(npcs.empty()) << entrust.entrust();
        // Persons, titles and texts belong together by position, so one blank entry, which Numbers
        // drops, shows up as a difference in size.
        EXPECT_EQ(titles.size(), npcs.size()) << entrust.entrust();
        EXPECT_EQ(texts.size(), npcs.size()) << entrust.entrust();
        for (double id : npcs) EXPECT_TRUE(_cfg.exist_npc(id)) << entrust.entrust();
        for (double id : titles) EXPECT_TRUE(_cfg.exist_desc(id)) << entrust.entrust();
        for (double id : texts) EXPECT_TRUE(_cfg.exist_desc(id)) << entrust.entrust();
    }
    for (const auto& help : _cfg.help) EXPECT_FALSE(help.viewclassname().empty()) << help.id();
}

TEST_F(CfgSampleData, RewardsCalendarsAndLevels) {
    for (const auto& drop : _cfg.randomdrop) {
        EXPECT_TRUE(drop.type() == 1 || drop.type() == 2) << drop.drop_id();
        // Ids, amounts and chances are three parallel lists, and the ids set the length. An id may
        // be an item, a formula or an elf.
        EXPECT_EQ(drop.item_num_size(), drop.item_id_size()) << drop.drop_id();
        EXPECT_EQ(drop.item_pro_size(), drop.item_id_size()) << drop.drop_id();
        for (int id : drop.item_id()) EXPECT_TRUE(IsRewardId(id)) << drop.drop_id() << " names " << id;
    }
    for (const auto& a : _cfg.achievement) {
        // The chain of achievements ends with 0; any other value must name a row.
        EXPECT_TRUE(a.next_achievement() == 0 || _cfg.exist_achievement(a.next_achievement())) << a.id();
        EXPECT_TRUE(_cfg.exist_condition(a.achievement_condition())) << a.id();
        EXPECT_NE(_cfg.get_randomdrop(a.reward()), nullptr) << a.id();
    }
    // Check-in: both month kinds have a row for every day 1 to 31; prayer stages chain without gaps.
    for (int kind : {0, 1}) {
        std::set<int> days;
        for (const auto& row : _cfg.checkin)
            if (row.type() == kind) {
                days.insert(row.day());
                EXPECT_TRUE(_cfg.exist_item(row.reward())) << row.checkid();
            }
        // These three checks together prove that no day is missing: 31 different whole numbers
        // with 1 as the lowest and 31 as the highest can only be 1 to 31.
        EXPECT_EQ(days.size(), 31u) << kind;
        EXPECT_EQ(*days.begin(), 1);
        EXPECT_EQ(*days.rbegin(), 31);
        // next is the day the following stage must begin on. With stages 1 to 5 and 6 to 10 it
        // goes from 1 to 6 to 11, and a second stage beginning on day 7 would fail. The rows of
        // each kind must therefore stand in day order, though the two kinds may be mixed.
        int next = 1;
        for (const auto& row : _cfg.pray) {
            if (row.type() != kind) continue;
            EXPECT_EQ(row.day_begin(), next) << row.prayid();
            EXPECT_GE(row.day_end(), row.day_begin()) << row.prayid();
            EXPECT_TRUE(_cfg.exist_item(row.reward())) << row.prayid();
            next = row.day_end() + 1;
        }
        // next still being 1 means that the table has no stage of this kind, which the loop alone
        // would let pass.
        EXPECT_GT(next, 1) << "prayer stages for month kind " << kind;
    }
    // Player levels: each witch level has its experience row.
    for (const auto& witch : _cfg.witch) {
        EXPECT_TRUE(_cfg.exist_exp(witch.level())) << witch.level();
        EXPECT_FALSE(witch.name().empty());
    }
    for (const auto& store : _cfg.store) {
        EXPECT_TRUE(_cfg.exist_item(store.item_cost())) << store.store_id();
        // A store may begin at its full size, so equality is allowed.
        EXPECT_LE(store.initial_grid(), store.max_grid()) << store.store_id();
    }
    for (const auto& spot : _cfg.workshop) {
        // Each decoration has a home view at the same position, and each must be an item of type
        // 8, the type that page 6 of the handbook lists.
        EXPECT_EQ(spot.item_size(), spot.home_view_size()) << spot.ws_id();
        for (int deco : spot.item()) EXPECT_EQ(_cfg.get_item(deco)->item_type(), 8) << spot.ws_id();
    }
    for (const auto& elf : _cfg.alchemy_elf) EXPECT_TRUE(_cfg.exist_fairy(elf.item_id())) << elf.main_id();
}

}  // namespace
}  // namespace layer
