// The game rules of the production loops: ripening times, pot lines, area
// lookups, explore totals and gears, team aggregates, proficiency ranks,
// refining assessment and drops.
#include <gtest/gtest.h>

#include <cmath>

#include "cfg_msg/randomdrop.pb.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/Random.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;
namespace VT = VeltaraTool;
namespace Rs = Enum::RefiningStage;

// Adds two shortcuts to the player fixture: elfs created through a change message, and a formula
// table built from plain tuples. Tests that need exact numbers swap in their own config rows or
// overwrite GameDefine values.
class VeltaraToolGrowth : public PlayerFixture {
protected:
    // Takes the elf's fields as protobuf text and applies them as a player change. The result is
    // looked up with at(), so a change that created no elf throws here. The pointer is owned by
    // ElfDic.
    ElfInfo* AddElf(std::uint32_t key, const std::string& text) {
        Change("elfsChange { addUpdata { key: " + std::to_string(key) + " value { " + text + " } } }");
        return P().ElfDic.at(key).get();
    }
    // Each tuple is id, materials, replace types and amounts. The three lists run in parallel:
    // entry i of each describes the same ingredient. The given rows become the whole table, so
    // formulas such as 60001 must be fetched before calling this.
    static void Formulas(const std::vector<std::tuple<int, std::vector<int>, std::vector<int>, std::vector<int>>>& rows) {
        cfg_gen::formula_list list;
        for (const auto& [id, material, replace, num] : rows) {
            cfg_gen::formula_row* row = list.add_datas();
            row->set_id(id);
            for (int v : material) row->add_material(v);
            for (int v : replace) row->add_replace_type(v);
            for (int v : num) row->add_num(v);
        }
        // Kept equal to the number of rows, as in the other tables built here.
        list.set_count(list.datas_size());
        ReplaceTable(_cfg.formula, list);
    }
};

TEST_F(VeltaraToolGrowth, TimeReductionShare) {
    // timeBase 10, timeVariable1..3 = 1, 0.5, 0.001.
    EXPECT_DOUBLE_EQ(VT::MatTimeReducePercent(0), 0);
    // The two inputs fall on different formulas: 2 gives log10(1 x 2 + 1), about 0.477, while 3
    // gives 0.5 + 0.001 x (3 - 200) = 0.303. The share therefore drops between them instead of
    // rising.
    EXPECT_DOUBLE_EQ(VT::MatTimeReducePercent(2), std::log10(3.0));
    EXPECT_DOUBLE_EQ(VT::MatTimeReducePercent(3), 0.5 + 0.001 * (3 - 200));
    log.Clear();
    // Here 1 x -1 + 1 is 0, whose logarithm is minus infinity; the result is 0 with one error
    // logged.
    EXPECT_EQ(VT::MatTimeReducePercent(-1), 0);  // never an infinite time
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

// Both plants take 600, but their caps on the reduction differ, 100 against 500, so one tending
// elf shows both the capped and the uncapped result.
TEST_F(VeltaraToolGrowth, RipeningTimeUnderTheTendingElf) {
    cfg_gen::plant_list plants;
    cfg_gen::plant_row* plant = plants.add_datas();
    plant->set_seed_id(20001);
    plant->set_harvest_time(600);
    plant->set_reduce_max(100);
    plant = plants.add_datas();
    plant->set_seed_id(20002);
    plant->set_harvest_time(600);
    plant->set_reduce_max(500);
    plants.set_count(2);
    ReplaceTable(_cfg.plant, plants);
    // The elf's attributes depend on the day, so it is fixed before they are used.
    P().DayElement = 2;
    AddElf(1, "cfgID: 70101 level: 1");  // Cultivate 10 x 1.1 = 11 on its grassland
    // Groove 2 has a pot but no elf. Like a null pot, it leaves the full 600.
    Change(R"pb(cultureChange {
        grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 } } }
        grooveChangeMap { key: 2 value { cfgId: 2 unlock: true pot { cfgId: 30102 } } }
    })pb");
    const CulturePot* tended = P().CultureGrooveTable.at(1).at(1)->CulturePot.get();
    const CulturePot* alone = P().CultureGrooveTable.at(1).at(2)->CulturePot.get();
    EXPECT_EQ(VT::GetPlantMatTimeLen(20002, alone), 600);
    EXPECT_EQ(VT::GetPlantMatTimeLen(20002, nullptr), 600);
    // The elf's 11 gives 0.5 - 0.189 = 0.311. Of 600 that is 186.6, below the cap of 500, so 413.4
    // remains and is floored to 413.
    const double share = 0.5 + 0.001 * (11 - 200);
    EXPECT_EQ(VT::GetPlantMatTimeLen(20002, tended), std::int64_t(std::floor(600 - 600 * share)));
    EXPECT_EQ(VT::GetPlantMatTimeLen(20001, tended), 500);  // the reduction is capped

    // Tunables that turn the reduction hugely negative: the time saturates.
    GameData::GameDefine->timeVariable3 = 1e300;
    log.Clear();
    // The share becomes about -1.89e302, and 600 minus 600 times that is about 1.134e305. This
    // doesn't fit an int64, so the largest value is returned and one error is logged.
    EXPECT_EQ(VT::GetPlantMatTimeLen(20002, tended), INT64_MAX);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Messages(LogLevel::Error)[0].rfind("VeltaraTool.GetPlantMatTimeLen: 1.134e+305 is no whole number", 0), 0u);
}

// The first pot of a line has no predecessor, and an area type without rows gives null from each
// of the three lookups.
TEST_F(VeltaraToolGrowth, PotLinesAndAreaLookups) {
    EXPECT_EQ(VT::GetFirstLvPotCfg(30103)->pot_id(), 30101);
    EXPECT_EQ(VT::GetFrontLvPotCfg(30103)->pot_id(), 30102);
    EXPECT_EQ(VT::GetFrontLvPotCfg(30201), nullptr);
    EXPECT_EQ(VT::GetAreaCfgInTypeLv(2, 3)->id(), 203);
    EXPECT_EQ(VT::GetMaxLvAreaCfg(1)->id(), 103);
    EXPECT_EQ(VT::FindAreaFirstCfg(4)->id(), 401);
    EXPECT_EQ(VT::GetAreaCfgInTypeLv(9, 1), nullptr);
    EXPECT_EQ(VT::GetMaxLvAreaCfg(9), nullptr);
    EXPECT_EQ(VT::FindAreaFirstCfg(9), nullptr);

    cfg_gen::area_list areas;
    for (auto [id, lvl] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 3}}) {
        cfg_gen::area_row* row = areas.add_datas();
        row->set_id(id);
        row->set_type(7);
        row->set_lvl(lvl);
    }
    areas.set_count(3);
    ReplaceTable(_cfg.area, areas);
    // Rows 2 and 3 share the highest level, and the earlier one is kept.
    EXPECT_EQ(VT::GetMaxLvAreaCfg(7)->id(), 2);
}

TEST_F(VeltaraToolGrowth, ExploreTotalsAndGears) {
    P().DayElement = 2;
    ElfInfo* pip = AddElf(1, "cfgID: 70101 level: 1");   // Gather 13.2; grassland, lake second
    ElfInfo* wave = AddElf(2, "cfgID: 70301 level: 1");  // Gather 8.8; lake
    const std::vector<ElfInfo*> team{pip, wave};
    const auto noLand = Parse<Veltara::GatherAreaData>("type: 5 cfgId: 501");
    const auto lake = Parse<Veltara::GatherAreaData>("type: 3 cfgId: 301 elfsKey: [ 1, 2 ]");
    GatherAreaInfo road(&noLand), basin(&lake);
    // Each elf is rounded up before adding: 13.2 becomes 14 and 8.8 becomes 9, which is 23.
    // Rounding the sum of 22.0 would give 22.
    EXPECT_EQ(VT::ElfsTotalExploreAtrInArea(&road, &team), 14 + 9);
    // Without a team argument the area's own elfsKey is used. The lake is the first elf's second
    // land, so it counts at 0.7: 9.24 rounds up to 10, and with 9 the total is 19.
    EXPECT_EQ(VT::ElfsTotalExploreAtrInArea(&basin), std::int64_t(std::ceil(13.2 * (7000 * 0.0001))) + 9);

    // explore_need 20, 100, 250.
    const auto second = Parse<Veltara::GatherAreaData>("type: 1 cfgId: 102");
    GatherAreaInfo vale(&second);
    // The gear is the number of needs reached, and meeting one exactly counts: 19 reaches none, 20
    // one, 100 two and 1000 all three.
    for (auto [total, gear] : {std::pair{19, 0}, std::pair{20, 1}, std::pair{99, 1}, std::pair{100, 2}, std::pair{1000, 3}})
        EXPECT_EQ(VT::ElfExploreAtrGearPos(&vale, total), gear) << total;
    EXPECT_EQ(VT::ElfExploreAtrGearPos(&basin), 0);  // its own team's 19 is below 20

    log.Clear();
    EXPECT_EQ(VT::ElfsTotalExploreAtrInArea(nullptr), 0);
    EXPECT_EQ(VT::ElfExploreAtrGearPos(nullptr, 50), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"areaInfo is nil", "areaInfo is nil"}));
}

// The highest and lowest attributes are rounded up, 68.64 to 69 and 9.9 to 10. Levels are plain
// integers: 4 + 2 + 9 = 15. A null team gives 0 everywhere.
TEST_F(VeltaraToolGrowth, TeamAggregates) {
    P().DayElement = 2;
    const std::vector<ElfInfo*> team{AddElf(1, "cfgID: 70101 level: 4"), AddElf(2, "cfgID: 70301 level: 2"),
                                     AddElf(3, "cfgID: 70401 level: 9")};
    // Gather: (12 + 6) x 1.1 = 19.8, (8 + 1) x 1.1 = 9.9, (20 + 32) x 1.1 x 1.2 = 68.64 (the mountain's day).
    EXPECT_EQ(VT::GetTopAtr(1, &team), 69);
    EXPECT_EQ(VT::GetBottomAtr(1, &team), 10);
    EXPECT_EQ(VT::GetTotalLv(&team), 15);
    EXPECT_EQ(VT::GetTopLv(&team), 9);
    EXPECT_EQ(VT::GetBottomLv(&team), 2);
    for (auto f : {&VT::GetTotalLv, &VT::GetTopLv, &VT::GetBottomLv}) EXPECT_EQ(f(nullptr), 0);
    EXPECT_EQ(VT::GetTopAtr(1, nullptr), 0);
    EXPECT_EQ(VT::GetBottomAtr(1, nullptr), 0);
}

TEST_F(VeltaraToolGrowth, ProficiencyRanks) {
    // alchemyLevel 0, 0.25, 0.5, 0.75, 0.9, 1; formula 60001 masters at 1000.
    struct Case {
        std::int64_t proficiency;
        const char* name;
        double progress;
    };
    // Proficiency is divided by 1000 and placed in a band whose lower bound belongs to it, so 250
    // already starts the second. 899 is 0.149 into a band 0.15 wide, hence 149/150. The last band
    // has no upper end: 1200 is 0.3 past 0.9 in a width of 0.1, so its progress is 3.
    for (const Case& c : {Case{0, "生疏", 0}, Case{125, "生疏", 0.5}, Case{250, "上手", 0}, Case{899, "精通", 149.0 / 150},
                          Case{900, "大师", 0}, Case{1000, "大师", 1}, Case{1200, "大师", 3}}) {
        const auto entry = Parse<Veltara::FormulaData>("proficiency: " + std::to_string(c.proficiency));
        auto formula = FormulaInfo::Create(60001, &entry);
        EXPECT_EQ(VT::MetProficiencyLv(*formula), c.name) << c.proficiency;
        const auto rank = VT::MetProficiencyLvAndProgress(*formula);
        EXPECT_EQ(rank.name, c.name);
        EXPECT_NEAR(*rank.progress, c.progress, 1e-9) << c.proficiency;
    }
    auto formula = FormulaInfo::Create(60001, nullptr);
    formula->proficiency = 650;
    GameData::GameDefine->alchemyLevel = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    // 0.65 is past the last of seven bounds and so lands in the sixth band.
    EXPECT_EQ(VT::MetProficiencyLv(*formula), std::nullopt);  // band 6 has no name
    GameData::GameDefine->alchemyLevel = {0, 0.5, 0.5, 1};
    formula->proficiency = 500;
    // 0.5 falls in the band from 0.5 to 0.5, whose width of 0 could not be divided by.
    EXPECT_EQ(VT::MetProficiencyLvAndProgress(*formula).progress, 1.0);  // a band of equal bounds is full
}

// Chosen counts are quantity steps, not amounts: step 1 stands for 1 and step 2 for 5, while a
// formula's 3 needs step 1 and its 6 needs step 2.
TEST_F(VeltaraToolGrowth, RefiningAssessment) {
    // A = 10001 (3, replaceable), B = 10005 (6, not replaceable), C = 10002.
    const cfg_gen::formula_row* ab = _cfg.get_formula(60001);
    struct Case {
        ItemCountMap chosen;
        std::int32_t grade;
        ItemCountMap out;
    };
    // Exact steps are Perfect and return the formula's own amounts. A step above the need lowers
    // the grade to Fine and returns 5 for it. A step below, or a missing ingredient, gives RsNull.
    // An extra material lowers the grade to Normal and is returned with its own amount.
    const Case cases[] = {
        {{{10001, 1}, {10005, 2}}, Rs::RsPerfect, {{10001, 3}, {10005, 6}}},
        {{{10001, 2}, {10005, 2}}, Rs::RsFine, {{10001, 5}, {10005, 6}}},
        {{{10001, 1}, {10005, 1}}, Rs::RsNull, {}},
        {{{10001, 1}, {10005, 2}, {10002, 1}}, Rs::RsNormal, {{10001, 3}, {10005, 6}, {10002, 1}}},
        {{{10005, 2}}, Rs::RsNull, {}},
        {{}, Rs::RsNull, {}},
    };
    for (const Case& c : cases) {
        ItemCountMap out;
        EXPECT_EQ(VT::RefiningAssess(ab, &c.chosen, out), c.grade) << c.chosen.size();
        // The output is compared only for a real grade; nothing is promised about it after RsNull.
        if (c.grade != Rs::RsNull) {
            EXPECT_EQ(out, c.out);
        }
    }
    ItemCountMap out;
    EXPECT_EQ(VT::RefiningAssess(nullptr, &cases[0].chosen, out), Rs::RsNull);
    EXPECT_EQ(VT::RefiningAssess(ab, nullptr, out), Rs::RsNull);

    // A = 10001 (2, any material stands in), B = 20001 (7).
    Formulas({{1, {10001, 20001}, {20, -1}, {2, 7}}});
    const cfg_gen::formula_row* stand = _cfg.get_formula(1);
    // 10009 takes the place of 10001, so the grade is Fine at best, and the output names the
    // material actually used. Adding 21001 lowers it to Bad, whereas 10010 as the third material
    // matches nothing.
    const Case standIns[] = {
        {{{20001, 2}, {10009, 1}}, Rs::RsFine, {{20001, 7}, {10009, 1}}},
        {{{20001, 2}, {10009, 1}, {21001, 1}}, Rs::RsBad, {{20001, 7}, {10009, 1}, {21001, 1}}},
        {{{20001, 2}, {10009, 1}, {10010, 1}}, Rs::RsNull, {}},
        {{{20001, 2}, {10004, 1}}, Rs::RsNull, {}},  // not researchable
    };
    for (const Case& c : standIns) {
        ItemCountMap o;
        EXPECT_EQ(VT::RefiningAssess(stand, &c.chosen, o), c.grade) << c.chosen.size();
        if (c.grade != Rs::RsNull) {
            EXPECT_EQ(o, c.out);
        }
    }
}

// Among equal grades the earlier row wins. For {10002: 1} rows 3 and 4 both need step 1, since 1
// and 3 share it, and row 3 is returned.
TEST_F(VeltaraToolGrowth, BestRefiningMatch) {
    // Rows 1 and 2 both grade Fine for {10001: 2}; row 3 grades Perfect for {10002: 1}.
    Formulas({{1, {10001}, {-1}, {1}}, {2, {10001}, {-1}, {2}}, {3, {10002}, {-1}, {1}}, {4, {10002}, {-1}, {3}}});
    auto match = VT::Refining({{10001, 2}});
    EXPECT_EQ(match.grade, Rs::RsFine);
    EXPECT_EQ(match.formulaId, 1);
    EXPECT_EQ(match.outMaterials, (ItemCountMap{{10001, 5}}));
    match = VT::Refining({{10002, 1}});
    EXPECT_EQ(match.grade, Rs::RsPerfect);
    EXPECT_EQ(match.formulaId, 3);

    // Seven kinds at once give no match, although 10001 and 10002 are among them. Both optional
    // fields then stay empty.
    ItemCountMap seven;
    for (int id = 10001; id <= 10007; ++id) seven[id] = 1;
    match = VT::Refining(seven);
    EXPECT_EQ(match.grade, Rs::RsNull);
    EXPECT_FALSE(match.formulaId || match.outMaterials);
}

TEST_F(VeltaraToolGrowth, StandInTest) {
    struct Case {
        int id, type, sort;
        bool passes;
    };
    // A type or sort of 0 accepts any value, as the third case shows for 10001. It doesn't admit
    // every item: 21001 and 424242 fail even with both at 0, and 10004 fails although its sort is
    // left open.
    for (const Case& c : {Case{10001, 2, 1, true}, Case{10001, 2, 2, false}, Case{10001, 0, 0, true}, Case{10001, 4, 0, false},
                          Case{10004, 2, 0, false}, Case{10017, 2, 0, false}, Case{20001, 4, 1, true},
                          Case{20001, 4, 3, false}, Case{21001, 0, 0, false}, Case{424242, 0, 0, false}})
        EXPECT_EQ(VT::MaterialAssess(c.id, c.type, c.sort), c.passes) << c.id << " " << c.type << " " << c.sort;
    // The step changes between 4 and 5. Going back gives the lowest amount of a step, so 4 becomes
    // 1 and returns as 1, not 4.
    EXPECT_EQ(VT::RefiningNumToQuantity(4), 1);
    EXPECT_EQ(VT::RefiningNumToQuantity(5), 2);
    EXPECT_EQ(VT::RefiningQuantityToNum(1), 1);
    EXPECT_EQ(VT::RefiningQuantityToNum(2), 5);
}

// Three rows cover the row types: 2 rolls each item against its chance out of 10000, 1 drops
// without a chance, and 7 is unknown and drops nothing.
TEST_F(VeltaraToolGrowth, Drops) {
    cfg_gen::randomdrop_list drops;
    cfg_gen::randomdrop_row* row = drops.add_datas();
    row->set_drop_id(1);
    row->set_type(2);
    // Item 500 is listed twice with different counts, to tell a map result from an ordered list.
    for (auto [item, num, chance] : {std::tuple{500, 5, 10000}, std::tuple{501, 1, 0}, std::tuple{502, 2, 5000},
                                     std::tuple{500, 9, 10000}}) {
        row->add_item_id(item);
        row->add_item_num(num);
        row->add_item_pro(chance);
    }
    row = drops.add_datas();
    row->set_drop_id(2);
    row->set_type(1);
    row->add_item_id(503);
    row->add_item_num(4);
    row = drops.add_datas();
    row->set_drop_id(3);
    row->set_type(7);
    row->add_item_id(503);
    drops.set_count(3);
    ReplaceTable(_cfg.randomdrop, drops);

    // The lowest possible roll, so an item fails only if its chance is 0.
    Random::SetSource([] { return 0.0; });
    EXPECT_EQ(VT::RandomDropGetter(1), (ItemCountMap{{500, 9}, {502, 2}}));  // chance 0 never; the later count wins
    Random::SetSource([] { return 0.99999; });
    EXPECT_EQ(VT::RandomDropGetter(1), (ItemCountMap{{500, 9}}));  // chance 10000 always
    EXPECT_EQ(VT::RandomDropGetter(2), (ItemCountMap{{503, 4}}));
    EXPECT_TRUE(VT::RandomDropGetter(3).empty());
    // The show functions don't roll, so 501 appears despite its chance of 0. The map keeps the
    // later count for 500, while the array keeps both entries in table order.
    EXPECT_EQ(VT::RandomDropShowDic(1), (ItemCountMap{{500, 9}, {501, 1}, {502, 2}}));
    EXPECT_EQ(VT::RandomDropShowArr(1),
              (std::vector<VT::DropEntry>{{500, 5}, {501, 1}, {502, 2}, {500, 9}}));
    log.Clear();
    EXPECT_TRUE(VT::RandomDropShowArr(99).empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.randomdrop not exists 99"));

    DropData tally;
    VT::AddDropData(&tally, 500, 3);
    VT::AddDropData(&tally, 500, 4);
    // A null tally is ignored.
    VT::AddDropData(nullptr, 500, 4);
    EXPECT_EQ(tally, (DropData{{500, 7}}));
    // 7 plus the largest int64 would overflow, so the sum stops at that maximum.
    VT::AddDropData(&tally, 500, INT64_MAX);
    EXPECT_EQ(tally, (DropData{{500, INT64_MAX}}));
}

}  // namespace
}  // namespace layer::playertest
