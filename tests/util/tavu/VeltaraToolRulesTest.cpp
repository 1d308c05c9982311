// The game rules of what is open and in which order: task completion, the
// unlock rule and its lock message, threshold bands, task order, evolution
// chains, and the two small conversions of reply data.
#include <gtest/gtest.h>

#include <cmath>

#include "cfg_msg/building.pb.h"
#include "cfg_msg/func.pb.h"
#include "system/ComController/ConditionController.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;
namespace VT = VeltaraTool;

struct ShownMessage {
    std::int32_t id;
    std::string argument;
};
// The handler is a plain function that can hold no state, so the messages it receives are
// collected here. Each test starts with the list empty.
std::vector<ShownMessage> shown;
// Builds the expected argument with the same condition texts the game uses, so the tests check
// which condition was named and not its wording. A condition without a text gives "", so one test
// also checks that the argument is not empty.
std::string ConditionText(std::int32_t id, std::optional<std::int64_t> value, std::int64_t param) {
    return ConditionController::Ins->GetCond(id).Desc(value, param).value_or("");
}
void Message(std::int32_t id, const std::string& argument) { shown.push_back({id, argument}); }

class VeltaraToolRules : public PlayerFixture {
protected:
    // The handler is installed anew for every test, because LockMessageNamesTheTaskFirst removes
    // it at its end.
    void SetUp() override {
        PlayerFixture::SetUp();
        shown.clear();
        VT::SetLockMessageHandler(&Message);
    }
};

TEST_F(VeltaraToolRules, TaskCompletion) {
    // Task 0 stands for "no task required" and counts as complete, so rows without a task pass
    // this half of the unlock rule.
    EXPECT_TRUE(VT::IsTaskComplete(0));
    EXPECT_FALSE(VT::IsTaskComplete(2));
    Change(R"pb(tasksChange {
        addUpdata { key: 2 value { state: 2 value: 9 } }
        addUpdata { key: 3 value { state: 3 } }
    })pb");
    EXPECT_FALSE(VT::IsTaskComplete(2));  // ready to hand in is not complete
    EXPECT_TRUE(VT::IsTaskComplete(3));
}

TEST_F(VeltaraToolRules, UnlockRuleReturnsBothConditions) {
    // Function 400: no task, level 5; 415: task 2, level 1.
    Change(R"pb(ostrelanChange { level: 5 })pb");
    // Level 5 meets a requirement of 5, so the comparison includes the bound. The message flag is
    // set, yet nothing is shown, because the function is unlocked.
    auto study = VT::IsFuncUnlock(400, true);
    EXPECT_TRUE(study.unlocked && study.taskMet && study.levelMet);
    EXPECT_EQ(study.row->id(), 400);
    Change(R"pb(ostrelanChange { level: 4 })pb");
    // One level lower only the level half fails. The two halves are reported separately, and
    // without the flag the refusal stays silent.
    study = VT::IsFuncUnlock(400);
    EXPECT_FALSE(study.unlocked);
    EXPECT_TRUE(study.taskMet);
    EXPECT_FALSE(study.levelMet);
    EXPECT_TRUE(shown.empty());

    // An id without a row is neither unlocked nor explained: the row is null and no message
    // appears even with the flag set. Callers must test row before they read it.
    const auto none = VT::IsFuncUnlock(418, true);
    EXPECT_FALSE(none.unlocked || none.row);
    EXPECT_FALSE(VT::IsFuncUnlock(std::nullopt).row);
    EXPECT_FALSE(VT::IsBuildingUnlock(0).row);
    EXPECT_TRUE(VT::IsBuildingUnlock(82).unlocked);
    EXPECT_FALSE(VT::IsBuildingUnlock(87).taskMet);  // needs task 3
    EXPECT_FALSE(VT::IsGrooveOpen(99).row);
    EXPECT_TRUE(VT::IsGrooveOpen(4).unlocked);
    EXPECT_FALSE(VT::IsGrooveOpen(7).unlocked);
    EXPECT_TRUE(shown.empty());
}

TEST_F(VeltaraToolRules, LockMessageNamesTheTaskFirst) {
    // Function 415 needs task 2 (and level 1); 400 needs level 5.
    Change(R"pb(ostrelanChange { level: 4 })pb");
    auto decorate = VT::IsFuncUnlock(415, true);
    EXPECT_FALSE(decorate.taskMet);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 1039);
    // Condition 104 is the task condition, and its parameter is the required task, 2.
    EXPECT_EQ(shown[0].argument, ConditionText(104, 1, 2));
    EXPECT_FALSE(shown[0].argument.empty());

    shown.clear();
    VT::IsFuncUnlock(400, true);
    ASSERT_EQ(shown.size(), 1u);
    // The task half is met here, so the message falls to condition 109, with the required level 5
    // as its value.
    EXPECT_EQ(shown[0].argument, ConditionText(109, 5, 0));

    // A function failing both shows only the task's message.
    cfg_gen::func_list funcs;
    cfg_gen::func_row* row = funcs.add_datas();
    row->set_id(400);
    row->set_task(7);
    row->set_level(9);
    // The row count is a field of its own that add_datas does not update, so it is set to match by
    // hand.
    funcs.set_count(1);
    ReplaceTable(_cfg.func, funcs);
    shown.clear();
    const auto both = VT::IsFuncUnlock(400, true);
    // The player is still at level 4 and task 7 is not complete, so both halves fail against the
    // new row (task 7, level 9).
    EXPECT_FALSE(both.unlocked || both.taskMet || both.levelMet);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].argument, ConditionText(104, 1, 7));

    // With no handler the message cannot be shown, and the refusal is recorded as an error that
    // names the function. The call itself must still work.
    VT::SetLockMessageHandler(nullptr);
    log.Clear();
    VT::IsFuncUnlock(400, true);
    EXPECT_TRUE(log.Has(LogLevel::Error, "VeltaraTool.IsFuncUnlock: no message box for the lock message of function 400"));
}

TEST_F(VeltaraToolRules, NextSlotWaitingForItsCondition) {
    // Slot 1 is already unlocked and is passed over. Slot 8 is written before slot 7, yet 7 is the
    // expected answer, so the order of writing does not decide.
    Change(R"pb(ostrelanChange { level: 2 } cultureChange {
        grooveChangeMap { key: 1 value { cfgId: 1 unlock: true } }
        grooveChangeMap { key: 4 value { cfgId: 4 } }
        grooveChangeMap { key: 8 value { cfgId: 8 } }
        grooveChangeMap { key: 7 value { cfgId: 7 } }
    })pb");
    // Slot 4 is locked but open (level 2); slot 7 is the first that waits.
    EXPECT_EQ(VT::NextNeedConGrooveId(), 7);
    // Level 4 together with completed task 2 meets the conditions of all the locked slots, so none
    // is waiting and there is no id to return.
    Change(R"pb(ostrelanChange { level: 4 } tasksChange { addUpdata { key: 2 value { state: 3 } } })pb");
    EXPECT_EQ(VT::NextNeedConGrooveId(), std::nullopt);
}

TEST_F(VeltaraToolRules, ThresholdBands) {
    using B = std::optional<VT::Band>;
    const std::vector<double> bounds{0, 10, 20};
    struct Case {
        std::vector<double> list;
        double value;
        bool floor;
        B band;
    };
    // A band is a one-based position and the bound found there. With floor, 9.5 gives the bound
    // below it, 0 at position 1, and values from 10 upwards stay at position 2, the next to last.
    // Without floor, 10.5 gives the bound above it, 20 at position 3; -5 takes the first band's
    // upper bound, 10, and 21 lies above every bound. An empty list and a value that is not a
    // number have no band.
    const Case cases[] = {
        {bounds, -1, true, {}},          {bounds, 0, true, VT::Band{1, 0}},      {bounds, 9.5, true, VT::Band{1, 0}},
        {bounds, 10, true, VT::Band{2, 10}}, {bounds, 20, true, VT::Band{2, 10}}, {bounds, 500, true, VT::Band{2, 10}},
        {bounds, -5, false, VT::Band{2, 10}}, {bounds, 10, false, VT::Band{2, 10}}, {bounds, 10.5, false, VT::Band{3, 20}},
        {bounds, 20, false, VT::Band{3, 20}}, {bounds, 21, false, {}},
        {{5}, 4, true, {}},               {{5}, 5, true, VT::Band{1, 5}},         {{5}, 100, true, VT::Band{1, 5}},
        {{5}, 4, false, VT::Band{1, 5}},  {{5}, 6, false, {}},
        {{}, 1, true, {}},                {bounds, std::nan(""), true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VT::ThresholdFactorCheck(c.list, c.value, c.floor), c.band)
            << c.value << (c.floor ? " floor" : " ceil") << " over " << c.list.size() << " bounds";
    // A range outside the list has no band.
    EXPECT_EQ(VT::ThresholdFactorCheck(bounds, 5, true, 1, 4), std::nullopt);
    // The last two arguments limit the search to positions 2 and 3, the bounds 10 and 20. The
    // returned position still counts from the start of the whole list, so 15 gives 2 and not 1.
    EXPECT_EQ(VT::ThresholdFactorCheck(bounds, 15, true, 2, 3), (VT::Band{2, 10}));
}

TEST_F(VeltaraToolRules, TaskOrderOnTips) {
    // Task 9 (branch, target 3), 1 (main, target 1), 13 (branch, target 20), 2 (main), 3 (main).
    Change(R"pb(tasksChange {
        addUpdata { key: 9 value { state: 2 value: 0 } }
        addUpdata { key: 1 value { state: 2 value: 1 } }
        addUpdata { key: 13 value { state: 2 value: 20 } }
        addUpdata { key: 2 value { state: 1 } }
        addUpdata { key: 3 value { state: 3 value: 5 } }
    })pb");
    // The pointers are borrowed from the player's task table, which must outlive them; the sort
    // only rearranges them.
    auto t = [&](int id) { return P().TaskDic.at(id).get(); };
    std::vector<TaskInfo*> tasks{t(9), t(1), t(13), t(2), t(3)};
    VT::TaskSort(tasks);
    // Tasks that reached their target come first, the main task 1 (1 of 1) before the branch task
    // 13 (20 of 20). The unfinished ones follow, again main before branch, 2 before 9. Task 3 is
    // complete (state 3) and goes last although it is a main task.
    EXPECT_EQ(tasks, (std::vector<TaskInfo*>{t(1), t(13), t(2), t(9), t(3)}));
}

TEST_F(VeltaraToolRules, LastFormOfAnEvolutionChain) {
    // The walk starts from a form and the id of its next form and follows the rows until a next id
    // of 0: 70101, 70102, 70103.
    EXPECT_EQ(VT::GetElfFinalID(70101, 70102), 70103);
    EXPECT_EQ(VT::GetElfFinalID(70103, 0), 70103);
    log.Clear();
    // A next form without a row ends the walk at the last form known to exist, here the starting
    // one, and logs the missing id.
    EXPECT_EQ(VT::GetElfFinalID(70201, 79999), 70201);
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.fairy not exists 79999"));
    // A chain that comes back to a form on it stops before the repeat.
    cfg_gen::fairy_list fairies;
    // Form 1 leads into the loop 2, 3, 2, so the walk ends at 3. Form 4 names itself and ends
    // where it began. Without the check for repeats neither walk would end.
    for (auto [id, evo] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 4}}) {
        cfg_gen::fairy_row* row = fairies.add_datas();
        row->set_id(id);
        row->set_evo_id(evo);
    }
    fairies.set_count(4);
    ReplaceTable(_cfg.fairy, fairies);
    EXPECT_EQ(VT::GetElfFinalID(1, 2), 3);
    EXPECT_EQ(VT::GetElfFinalID(4, 4), 4);
    // The definitions build their chain index with this rule.
    EXPECT_EQ(GameData::GameDefine->ElfKeys.at(70101), 70103);
}

TEST_F(VeltaraToolRules, ReplyConversions) {
    const auto block = Parse<Veltara::ChangeData>("handbooksChange { unlockItems: [ 70101, 10001 ] }");
    EXPECT_TRUE(VT::InChangeDataNew(&block, 10001));
    EXPECT_FALSE(VT::InChangeDataNew(&block, 10002));
    EXPECT_FALSE(VT::InChangeDataNew(nullptr, 10001));
    // This block is present but has no handbook part, a different case from the null block above;
    // both count as "not new".
    const auto noHandbook = Parse<Veltara::ChangeData>("itemsChange {}");
    EXPECT_FALSE(VT::InChangeDataNew(&noHandbook, 10001));

    log.Clear();
    // The unknown id 424242 is logged and left out, so the result can be shorter than the input.
    // Item 500 comes out ahead of 10001 although it is written later.
    const auto items = VT::ItemTableToArray({{10001, 3}, {424242, 1}, {500, 7}});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->itemCfg->id(), 500);
    EXPECT_EQ(items[0]->num, 7);
    EXPECT_EQ(items[1]->num, 3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.item not exist 424242"));

    // A tally beyond the record's count range is held at its edge.
    log.Clear();
    // Both tallies lie outside 32 bits: 4,000,000,000 is above 2,147,483,647 and -3,000,000,000 is
    // below the lower limit. A plain cast would wrap and could even change the sign.
    const auto big = VT::ItemTableToArray({{500, 4'000'000'000}, {501, -3'000'000'000}});
    ASSERT_EQ(big.size(), 2u);
    EXPECT_EQ(big[0]->num, INT32_MAX);
    EXPECT_EQ(big[1]->num, INT32_MIN);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "VeltaraTool.ItemTableToArray: count 4000000000 of item 500 is out of range; 2147483647 is used",
                  "VeltaraTool.ItemTableToArray: count -3000000000 of item 501 is out of range; -2147483648 is used"}));
}

}  // namespace
}  // namespace layer::playertest
