// The elf record: attribute values as the panels show them and as the game
// rules use them, and the in-work registration.
#include <gtest/gtest.h>

#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/VeltaraTool.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;
using Args = ElfInfo::PropertyArgs;

// Builds elf records from text entries and checks the attribute values worked out from level,
// awakening, effort and terrain, first as the exact panel value and then as whole numbers. The
// elves are created directly and do not enter the player state, but the real values also depend on
// the player's DayElement, so tests set that first. Two tests put their own row in the fairy
// table, and do so before creating the elf that reads it. The rest covers updating a record in
// place and which holder answers whether the elf is at work.
class ElfInfoTest : public PlayerFixture {
protected:
    // Pip (70101): attributes 1..4, bases 12 10 8 5, growth 2 2 1 1 from level 1
    // to 20, awakening x1.1 x1.25 x1.5, effort bonuses "0|0|0|0" "2|2|2|1"
    // "5|5|5|3"; grassland main, lake secondary. Effort thresholds 0 100 300 600.
    std::unique_ptr<ElfInfo> Elf(const std::string& text) {
        const auto data = Parse<Veltara::ElfData>(text);
        return ElfInfo::Create(1, &data);
    }
};

TEST_F(ElfInfoTest, PanelValuesFollowLevelAwakeningEffortAndTerrain) {
    auto elf = Elf("cfgID: 70101 level: 1");
    struct Case {
        std::int64_t attribute;
        Args args;
        double value;
        bool main;
    };
    // An argument left out falls back to the elf's own value. Awakening factors count in
    // ten-thousandths and are picked by stage from 0, so level 5 at stage 0 gives (12 + 2 * 4) *
    // 1.1 = 22. Many rows use stage 3, one past the three factors, to leave the value unmultiplied
    // and let the effort bonus or the terrain show alone.
    const Case cases[] = {
        {1, {}, 12 * 11000 / 10000.0, true},  // stage 0 takes the first factor
        {1, {.level = 5}, (12 + 2 * 4) * 11000 / 10000.0, true},
        {1, {.level = 50}, (12 + 2 * 19) * 11000 / 10000.0, true},  // capped at the top level
        {1, {.level = 0}, (12 - 2) * 11000 / 10000.0, true},        // no lower bound
        {1, {.awakenStage = 2}, 12 * 15000 / 10000.0, true},
        {1, {.awakenStage = 3}, 12, true},   // beyond the list: unmultiplied
        {1, {.awakenStage = -1}, 12, true},
        {1, {.awakenStage = 3, .effortValue = 99}, 12, true},
        {1, {.awakenStage = 3, .effortValue = 100}, 14, true},
        {1, {.awakenStage = 3, .effortValue = 250}, 14, true},
        {1, {.awakenStage = 3, .effortValue = 300}, 17, true},  // the last interval from the next-to-last threshold
        {1, {.awakenStage = 3, .effortValue = 5000}, 17, true},
        {1, {.awakenStage = 3, .effortValue = -1}, 12, true},  // below every threshold: no bonus
        {2, {.awakenStage = 3, .land = 1}, 10, true},
        {2, {.awakenStage = 3, .land = 3}, 10 * (7000 * 0.0001), false},
        {2, {.awakenStage = 3, .land = 4}, 10, true},  // neither terrain: full value, main
    };
    for (const Case& c : cases) {
        const auto panel = elf->ElfPanelProperty(c.attribute, c.args);
        ASSERT_TRUE(panel);
        // In the failure text -9 marks an argument that was not given; no case uses it as a value.
        EXPECT_DOUBLE_EQ(panel->value, c.value) << "attribute " << c.attribute << " level " << c.args.level.value_or(-9)
                                                << " stage " << c.args.awakenStage.value_or(-9) << " effort "
                                                << c.args.effortValue.value_or(-9);
        EXPECT_EQ(panel->main, c.main);
    }
}

TEST_F(ElfInfoTest, TheTerrainFactorIsTakenBeforeTheCeiling) {
    // The order of the arithmetic matters: 10 x (7000 / 10000.0) would come out as exactly 7 and
    // be shown as 7, not 8.
    auto elf = Elf("cfgID: 70101 level: 1 awakenStage: 3");
    // 10 x (7000 x 0.0001) is a little above 7: shown as 8.
    EXPECT_EQ(elf->ElfPanelShowProperty(2, {.land = 3}), 8);
    EXPECT_EQ(elf->ElfPanelShowProperty(2, {.land = 1}), 10);

    P().DayElement = 3;  // the lake's day, the elf's secondary terrain
    // On terrain 3 the matching day lifts the 8 of the panel to 9. On terrain 1 the day does not
    // match and the value stays 10.
    EXPECT_EQ(elf->ElfRealProperty(2, {.land = 3}), 9);
    EXPECT_EQ(elf->ElfRealProperty(2, {.land = 1}), 10);
    // Without a terrain the main terrain meets the day.
    P().DayElement = 1;
    EXPECT_EQ(elf->ElfRealProperty(2), 12);
}

TEST_F(ElfInfoTest, MissingAttributeAndUnsetDayElementGiveZero) {
    auto elf = Elf("cfgID: 70101 level: 1");
    // The lists below are compared whole, so the log is emptied before each call and any extra
    // error fails the test.
    log.Clear();
    EXPECT_EQ(elf->ElfPanelShowProperty(7), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"这个属性类型不存在: 7"}));

    log.Clear();
    EXPECT_EQ(elf->ElfRealProperty(1), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"ElementDay is nil."}));

    P().DayElement = 2;
    log.Clear();
    // With the day set, the call gets as far as the attribute lookup. That writes the first error
    // and the real value adds its own, whose trailing space is part of the text.
    EXPECT_EQ(elf->ElfRealProperty(7), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"这个属性类型不存在: 7", "main / vice property is not work "}));
}

TEST_F(ElfInfoTest, EffortPiecesSkipEmptyOnes) {
    cfg_gen::fairy_list fairies;
    cfg_gen::fairy_row* row = fairies.add_datas();
    row->set_id(70101);
    for (int id : {1, 2}) row->add_pro_id(id);
    for (int v : {10, 20}) row->add_property_parm(v);
    // No growth here, and no awakening factors in the row, so each value is simply base plus
    // bonus.
    for (int v : {0, 0}) row->add_lvlup_parm(v);
    row->set_initlvl(1);
    row->set_maxlvl(10);
    // The empty piece takes up no place: 7 becomes the second bonus, giving attribute 2 the value
    // 20 + 7 = 27, and attribute 1 gets 10 + 5 = 15.
    row->add_effort_bonus("5||7");
    fairies.set_count(1);
    ReplaceTable(_cfg.fairy, fairies);
    auto elf = Elf("cfgID: 70101 level: 1");
    EXPECT_DOUBLE_EQ(elf->ElfPanelProperty(2)->value, 27);
    EXPECT_DOUBLE_EQ(elf->ElfPanelProperty(1)->value, 15);
}

TEST_F(ElfInfoTest, AttributesBeyondTheWholeNumberRangeSaturateWithARecord) {
    cfg_gen::fairy_list fairies;
    cfg_gen::fairy_row* row = fairies.add_datas();
    row->set_id(70101);
    for (int id : {1, 2, 3, 4}) row->add_pro_id(id);
    for (int i = 0; i < 4; ++i) {
        row->add_property_parm(0);
        row->add_lvlup_parm(0);
    }
    row->set_initlvl(1);
    row->set_maxlvl(1);
    // Bases and growth are 0, so each bonus is the attribute's value. 1e999 is beyond a double and
    // is read as infinity. The 7 is the control: it fits and must leave no error.
    row->add_effort_bonus("1e300|1e999|-1e300|7");
    fairies.set_count(1);
    ReplaceTable(_cfg.fairy, fairies);
    P().DayElement = 5;  // no terrain of this elf: the day factor is 1
    auto elf = Elf("cfgID: 70101 level: 1");
    auto other = Elf("cfgID: 70101 level: 1");
    log.Clear();
    EXPECT_EQ(elf->ElfPanelShowProperty(1), INT64_MAX);
    EXPECT_EQ(elf->ElfPanelShowProperty(2), INT64_MAX);
    EXPECT_EQ(elf->ElfRealProperty(3), INT64_MIN);
    EXPECT_EQ(elf->ElfRealProperty(4), 7);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "ElfInfo.ElfPanelShowProperty: 1e+300 is no whole number in range; 9223372036854775807 is used",
                  "ElfInfo.ElfPanelShowProperty: inf is no whole number in range; 9223372036854775807 is used",
                  "ElfInfo.ElfRealProperty: -1e+300 is no whole number in range; -9223372036854775808 is used"}));

    // A team of such elves totals the largest whole number, never a wrapped one.
    const auto road = Parse<Veltara::GatherAreaData>("type: 5 cfgId: 501");
    GatherAreaInfo area(&road);
    // Two elves are needed, since one value at the limit cannot go past it; only adding a second
    // could wrap.
    const std::vector<ElfInfo*> team{elf.get(), other.get()};
    EXPECT_EQ(VeltaraTool::ElfsTotalExploreAtrInArea(&area, &team), INT64_MAX);
}

TEST_F(ElfInfoTest, EvolutionRereadsTheRowAndExpRatioNeverDividesByZero) {
    auto elf = Elf("cfgID: 70101 level: 2 exp: 50");
    // 50 of the 200 needed at level 2.
    EXPECT_DOUBLE_EQ(elf->ExpRatio(), 0.25);
    const auto evolved = Parse<Veltara::ElfData>("cfgID: 70102 level: 30 exp: 50");
    elf->UpdateData(&evolved);
    EXPECT_EQ(elf->Cfg->id(), 70102);
    // At level 30 the ratio is 0 although the elf still holds 50 experience.
    EXPECT_EQ(elf->ExpRatio(), 0);
    // A null entry leaves the record as it was.
    elf->UpdateData(nullptr);
    EXPECT_EQ(elf->Level, 30);
}

TEST_F(ElfInfoTest, TheLastHolderToRegisterKeepsTheRegistration) {
    // A holder needs no base class, only a member function of this shape; its address serves as
    // its identity when it unregisters.
    struct Holder {
        bool answer;
        std::optional<bool> IsElfInWork(const ElfInfo&) const { return answer; }
    };
    // The two answers differ, so the result tells which holder was asked.
    Holder a{true}, b{false};
    auto elf = Elf("cfgID: 70101");
    EXPECT_FALSE(elf->IsElfInWork().has_value());
    elf->RegisterElfInWorkCall(ElfInWorkTest::Bind<&Holder::IsElfInWork>(&a), &a);
    elf->RegisterElfInWorkCall(ElfInWorkTest::Bind<&Holder::IsElfInWork>(&b), &b);
    // The holder replaced by b leaves late and must not take b's registration with it. This is
    // what lets an elf's old and new holders be updated in either order.
    elf->UnRegisterElfInWorkCall(&a);
    EXPECT_EQ(elf->IsElfInWork(), false);
    elf->UnRegisterElfInWorkCall(&b);
    EXPECT_FALSE(elf->IsElfInWork().has_value());
}

}  // namespace
}  // namespace layer::playertest
