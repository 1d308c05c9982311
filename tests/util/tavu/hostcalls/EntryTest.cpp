/*
 * Drives the game layer through the entry table the host engine calls each frame, and checks what
 * every entry passes on. Update sets the frame clock and runs the default schedule, late update
 * runs the late one, and call_trigger hands its arguments to the listeners. The callbacks are
 * plain functions, so what they observe goes into file-wide state that SetUp resets before each
 * test. Errors thrown inside an entry must end in the log and not in the caller.
 */
#include <gtest/gtest.h>

#include "host/Engine.h"
#include "host/Tavu/TimeUtil.h"
#include "prepare_require/LayerError.h"
#include "support/LayerFixture.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {
namespace {

std::vector<Values>& Seen() {
    static std::vector<Values> seen;
    return seen;
}
void Listen(const Values& args) { Seen().push_back(args); }
int ticks = 0;
void Tick() { ++ticks; }
void Fail() { throw LayerError("schedule failed"); }

class Entries : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        Seen().clear();
        ticks = 0;
    }
    const Tavu::LayerEntries& entries = Tavu::Engine::Entries();
};

TEST_F(Entries, OnlyUpdateSetsTheFrameClock) {
    entries.update(1.0 / 60, 1000);
    EXPECT_EQ(TimeUtil::GetNowMilliSecondRaw(), 1000);
    // The late time is deliberately different, so a late update that touched the clock would show
    // 5000.
    entries.late_update(1.0 / 60, 5000);
    EXPECT_EQ(TimeUtil::GetNowMilliSecondRaw(), 1000);
}

TEST_F(Entries, UpdateAdvancesTheDefaultScheduleAndLateUpdateTheLateOne) {
    ScheduleUtil::Default()->AddScheduleOnce(ScheduleUtil::Callback::Bind<&Tick>());
    ScheduleUtil::LateUpdate()->AddScheduleOnce(ScheduleUtil::Callback::Bind<&Tick>());
    // Both schedules hold the same callback; the count after each entry shows that each one runs
    // only its own.
    entries.update(0.1, 100);
    EXPECT_EQ(ticks, 1);
    entries.late_update(0.1, 100);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Entries, CallTriggerPassesItsArgumentsUnchangedAndInOrder) {
    TriggerMgr::AddTrigger(16, TriggerMgr::Callback::Bind<&Listen>());
    TriggerMgr::AddTrigger(10, TriggerMgr::Callback::Bind<&Listen>());
    // A call without arguments must still reach the listener, with an empty list.
    entries.call_trigger(16, {});
    entries.call_trigger(10, {"LoginController", "LobbyController", "x"});
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_TRUE(Seen()[0].empty());
    EXPECT_EQ(Seen()[1], (Values{"LoginController", "LobbyController", "x"}));
}

TEST_F(Entries, FormulaCalculationGivesTheNumberOrZeroWithAnErrorRecord) {
    // The values are given to the letters in order, a = 2, b = 3, c = 4, so the result is 2 * 3 +
    // 4.
    EXPECT_DOUBLE_EQ(Tavu::Engine::FormulaCalculation("a*b+c", {2, 3, 4}), 10);
    log.Clear();
    EXPECT_DOUBLE_EQ(Tavu::Engine::FormulaCalculation("a+", {1}), 0);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].text.rfind("formula_calculation: ", 0), 0u) << log.records[0].text;
    EXPECT_NE(log.records[0].text.find("stack traceback:"), std::string::npos);
}

TEST_F(Entries, AnErrorInAFrameIsLoggedAndTheNextFrameRuns) {
    // The failing callback is added first, so the error arises before the counting one has its
    // turn.
    ScheduleUtil::Default()->AddScheduleOnce(ScheduleUtil::Callback::Bind<&Fail>());
    ScheduleUtil::Default()->AddSchedule(ScheduleUtil::Callback::Bind<&Tick>());
    const std::int64_t before = Tavu::TimeUtil::NowMilliSecond();
    Frames(1);
    ASSERT_FALSE(log.Messages(Tavu::LogLevel::Error).empty());
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error).back().rfind("update: schedule failed\nstack traceback:", 0), 0u);
    // Whether Tick still ran in the failing frame is left open; only the two frames after it are
    // counted.
    const int afterFirst = ticks;
    Frames(2);
    EXPECT_EQ(ticks, afterFirst + 2);
    EXPECT_GT(Tavu::TimeUtil::NowMilliSecond(), before);
}

}  // namespace
}  // namespace layer
