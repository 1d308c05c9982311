/*
 * Builds the condition objects from sample config rows and compares the description each one gives
 * for a value and a parameter. A test creates the controller through Make, fetches an object with
 * GetCond and calls Desc, then reads the captured log to see which error came with a missing text.
 * Desc looks up the rows it names when it runs, so emptying a table after Make still changes the
 * result. An id without an object is handled differently: GetCond throws LayerError instead of
 * returning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cfg_msg/condition.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "host/Engine.h"
#include "prepare_require/LayerError.h"
#include "support/LogCapture.h"
#include "system/ComController/ConditionController.h"

namespace layer {
namespace {

using Tavu::LogLevel;

class ConditionControllerTest : public ::testing::Test {
protected:
    // The controller outlives the test body as a singleton, so it is dropped here to let the next
    // test build its own from its own tables.
    void TearDown() override { InsOwner::Clear(); }
    // The objects are built from _cfg.condition during creation, so a test that replaces that
    // table must do it before this call.
    ConditionController& Make() {
        New<ConditionController>();
        return *ConditionController::Ins;
    }

    // Members are constructed in this order and destroyed in reverse, so the sample tables exist
    // for the whole life of the log capture.
    cfgtest::SampleData data;
    LogCapture log;
};

// One call of Desc and its expected text; an empty value stands for a caller that passes none.
struct DescCase {
    int id;
    std::optional<std::int64_t> value;
    std::int64_t param;
    std::string text;
};

// Value 0 tells the kinds apart: the value-only, property and item kinds show
// at least 1, the others the value as given.
TEST_F(ConditionControllerTest, EveryConditionIdHasItsKindAndText) {
    // Kinds with a minimum turn 0 and -3 into 1, while 113 prints -2 unchanged. The param is a row
    // id where the text names something, as 10001 gives Dew Herb, and 104 names its task whatever
    // the value is.
    const std::vector<DescCase> cases{
        {100, 0, 1, "Explore Whispering Meadow 0 times"},
        {101, 0, 1, "Have an elf with Gathering of 1 or more"},
        {102, 0, 1, "Raise your Gathering to 1"},
        {103, 0, 10001, "Collect 1 Dew Herb"},
        {104, std::nullopt, 1, "Complete task 1. A New Workshop"},
        {105, 0, 0, "Explore 1 times"},
        {106, 0, 0, "Plant 1 crops"},
        {107, 0, 0, "Brew 1 times"},
        {108, 0, 10001, "Brew 1 Dew Herb"},
        {109, 0, 0, "Reach level 1"},
        {110, 0, 1, "Raise Whispering Meadow to level 0"},
        {111, 0, 0, "Finish 1 entrusts"},
        {112, 0, 10001, "Grow 1 Dew Herb"},
        {113, 0, 1, "Own 0 Clay Pot"},  // the first pot of line 1 names it
        {114, 0, 70101, "Own the elf Pip"},
        {115, 0, 0, "Pray 1 times"},
        {116, 0, 0, "Research 1 times"},
        {117, 0, 0, "Log in on 1 days"},
        {118, 0, 0, "Check in on 1 days"},
        {119, 0, 0, "Harvest 1 crops"},
        {120, 0, 0, "Evolve elves 1 times"},
        {121, 0, 70101, "Raise Pip to level 0"},
        {122, 0, 1, "Find 0 extra drops in Whispering Meadow"},
        {123, 0, 0, "Awaken elves 1 times"},
        {124, 0, 0, "Level up elves 1 times"},
        {125, 0, 0, "Buy 1 times in the shops"},
        {126, 0, 0, "Collect 1 handbook entries"},
        {127, 0, 10001, "Hand in 1 Dew Herb"},
        // Values as callers pass them.
        {109, 12, 0, "Reach level 12"},
        {109, -3, 0, "Reach level 1"},
        {103, 5, 10001, "Collect 5 Dew Herb"},
        {113, -2, 1, "Own -2 Clay Pot"},
        {104, 7, 1, "Complete task 1. A New Workshop"},
    };
    ConditionController& cc = Make();
    // One object for each id from 100 to 127.
    EXPECT_EQ(cc.Condition.size(), 28u);
    for (const DescCase& c : cases) EXPECT_EQ(cc.GetCond(c.id).Desc(c.value, c.param), c.text) << "condition " << c.id;
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(ConditionControllerTest, AreaOfNoneSearchesNothing) {
    ConditionController& cc = Make();
    _cfg.area.Reset();
    EXPECT_EQ(cc.GetCond(105).Desc(std::nullopt), "Explore 1 times");
    // The two spaces are expected: param 0 gives an empty area name, and the blanks on both sides
    // of it stay.
    EXPECT_EQ(cc.GetCond(100).Desc(3, 0), "Explore  3 times");
    EXPECT_TRUE(log.records.empty());
}

TEST_F(ConditionControllerTest, AreaWithoutRowAfterOneWithARowGivesNoText) {
    ConditionController& cc = Make();
    EXPECT_EQ(cc.GetCond(100).Desc(2, 1), "Explore Whispering Meadow 2 times");
    // The good call before this one matters: a name kept from row 1 would show up here as a text.
    EXPECT_EQ(cc.GetCond(100).Desc(2, 9), std::nullopt);
    // Straight to the host's error sink, without the caller tags.
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Error);
    EXPECT_EQ(log.records[0].text, "not self.Cfg,9");
}

TEST_F(ConditionControllerTest, MissingNamedRowsGiveNoTextAfterTheirRecord) {
    const std::vector<std::pair<DescCase, std::string>> cases{
        {{101, 1, 99, ""}, "_cfg.property not exists 99"},
        {{103, 1, 99, ""}, "_cfg.item not exists 99"},
        {{104, 1, 99, ""}, "_cfg.task not exists 99"},
        {{114, 1, 99, ""}, "_cfg.fairy not exists 99"},
        {{113, 1, 99, ""}, "99"},
    };
    ConditionController& cc = Make();
    for (const auto& [c, record] : cases) {
        log.Clear();
        EXPECT_EQ(cc.GetCond(c.id).Desc(c.value, c.param), std::nullopt) << c.id;
        // Comparing the whole list also proves that the failed lookup is recorded once and not
        // followed by a second error.
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{record}) << c.id;
    }
}

TEST_F(ConditionControllerTest, UnknownIdStopsTheCall) {
    ConditionController& cc = Make();
    try {
        (void)cc.GetCond(99);
        FAIL() << "GetCond returned";
    } catch (const LayerError& e) {
        EXPECT_STREQ(e.what(), "不存在这个Id: 99 的条件");
    }
    EXPECT_THROW((void)cc.GetCond(4294967396), LayerError);  // 100 in the low 32 bits
    // The host's handler for its calls into the layer logs it.
    log.Clear();
    // Call catches the LayerError, so the test continues and the message is read from the log.
    Tavu::Engine::Call("main", [&] { (void)cc.GetCond(128); });
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    // A search limited to position 0 matches only a prefix, which leaves room for further text
    // after the message.
    EXPECT_EQ(log.Messages(LogLevel::Error)[0].rfind("main: 不存在这个Id: 128 的条件", 0), 0u);
}

TEST_F(ConditionControllerTest, RowsOutsideTheIdsGetNoObjectAndALaterRowReplaces) {
    cfg_gen::condition_list list;
    // 99 and 128 lie just outside the range 100 to 127. The two rows for 105 have different descs,
    // so the text shows which one was kept.
    for (auto [id, desc] : std::vector<std::pair<int, const char*>>{{99, "100019"}, {105, "100019"}, {105, "100027"}, {128, "100019"}}) {
        auto* row = list.add_datas();
        row->set_id(id);
        row->set_desc(desc);
    }
    list.set_count(4);
    ASSERT_TRUE(_cfg.condition.LoadBytes(list.SerializeAsString(), "test"));
    log.Clear();
    ConditionController& cc = Make();
    // Each rejected row is recorded by its bare id, in table order.
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"99", "128"}));
    // Four rows leave one object: two are rejected and the second 105 takes the place of the
    // first.
    EXPECT_EQ(cc.Condition.size(), 1u);
    EXPECT_EQ(cc.GetCond(105).Desc(2), "Reach level 2");
    EXPECT_THROW((void)cc.GetCond(128), LayerError);
}

TEST_F(ConditionControllerTest, CreatedByItsClassNameAsTheSingleton) {
    Created c = CreateByClass("ConditionController");
    ASSERT_NE(c.object, nullptr);
    EXPECT_EQ(c.object, ConditionController::Ins);
    EXPECT_EQ(c.owned, nullptr);  // kept for the run
}

}  // namespace
}  // namespace layer
