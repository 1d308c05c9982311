/*
 * Checks the timing, order and removal rules of ScheduleUtil by calling Update by hand with chosen
 * frame times. Run numbers the updates, and Recorder stores that number with the elapsed time it
 * is given, so a test can compare whole call histories. Removals only mark items; a later part of
 * Update sweeps the marked ones from the list, which is why many tests look at scheduleList as
 * well as at the calls. The fixture loads the module for each test and takes its default schedule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {
namespace {

// Records every call as (update number, elapsed).
struct Recorder {
    std::vector<std::pair<int, double>> calls;
    // Points to the test's update counter and must be set before the first call, as both methods
    // read it.
    int* frame = nullptr;
    void Fire(double elapsed) { calls.emplace_back(*frame, elapsed); }
    // Stores the number negated, so that calls of the two methods can be told apart in one list.
    void Other(double elapsed) { calls.emplace_back(-*frame, elapsed); }
};

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleLoader::Require("util/tavu/ScheduleUtil");
        s = ScheduleUtil::Default();
        rec.frame = &frame;
    }
    // Destroys the two schedules, so s must not be used afterwards. The recorder is a member of
    // the fixture and outlives them.
    void TearDown() override { ModuleLoader::UnloadAll(); }

    void Run(int updates, double dt) {
        for (int i = 0; i < updates; ++i) {
            // Counted before the update, so that callbacks of the first update see 1.
            ++frame;
            s->Update(dt);
        }
    }
    // Builds an equal callback each time: function and target are what removals compare, so the
    // result serves both to add and to remove.
    ScheduleUtil::Callback Fire() { return ScheduleUtil::Callback::Bind<&Recorder::Fire>(&rec); }

    ScheduleUtil* s = nullptr;
    Recorder rec;
    int frame = 0;
};

using Calls = std::vector<std::pair<int, double>>;

TEST_F(ScheduleTest, TheTwoSchedulesExistWhileTheModuleIsLoaded) {
    EXPECT_NE(ScheduleUtil::Default(), nullptr);
    EXPECT_NE(ScheduleUtil::LateUpdate(), nullptr);
    EXPECT_NE(ScheduleUtil::Default(), ScheduleUtil::LateUpdate());
    ModuleLoader::UnloadAll();
    EXPECT_EQ(ScheduleUtil::Default(), nullptr);
    EXPECT_EQ(ScheduleUtil::LateUpdate(), nullptr);
}

// With 0.25 per update, a delay of 0.6 goes to 0.35, 0.1 and -0.15, and the call in update 3
// receives the 0.15 beyond it. A delay of 0.5 ends exactly in update 2, with 0 left over. No delay
// fires at once with the frame time. A negative delay still counts as one and costs the first
// update.
TEST_F(ScheduleTest, OneShotTimingAtAQuarterSecond) {
    struct Case {
        double delay;
        Calls expected;
    };
    for (const Case& c : {Case{0, {{1, 0.25}}}, Case{0.5, {{2, 0}}}, Case{0.6, {{3, 0.15}}}, Case{-0.2, {{2, 0.25}}}}) {
        // A schedule of its own per case keeps items of one case out of the next. From here on s
        // refers to it, and the teardown does not use s.
        ScheduleUtil local;
        s = &local;
        frame = 0;
        rec.calls.clear();
        s->AddScheduleOnce(Fire(), c.delay);
        Run(6, 0.25);
        ASSERT_EQ(rec.calls.size(), c.expected.size()) << "delay " << c.delay;
        EXPECT_EQ(rec.calls[0].first, c.expected[0].first) << "delay " << c.delay;
        EXPECT_NEAR(rec.calls[0].second, c.expected[0].second, 1e-12) << "delay " << c.delay;
        EXPECT_TRUE(s->scheduleList().empty()) << "delay " << c.delay;
    }
}

// An item that has fired stays in the list until the next update sweeps it, so the list's size
// does not tell how many calls are pending.
TEST_F(ScheduleTest, OneShotLeavesTheListAfterTheNextUpdate) {
    s->AddScheduleOnce(Fire());
    Run(1, 0.25);
    EXPECT_EQ(rec.calls, (Calls{{1, 0.25}}));
    EXPECT_EQ(s->scheduleList().size(), 1u);
    Run(1, 0.25);
    EXPECT_TRUE(s->scheduleList().empty());
}

// The delay of 0.1 is over within the first frame of 0.5, yet the call comes in the second, with
// that frame's full 0.5 and not the 0.4 left from the first.
TEST_F(ScheduleTest, FirstUpdateOnlyCountsTheDelayDown) {
    s->AddScheduleOnce(Fire(), 0.1);
    Run(3, 0.5);
    EXPECT_EQ(rec.calls, (Calls{{2, 0.5}}));
}

// The elapsed time is what has gathered since the last call: 4 * 0.25 = 1.0, after which counting
// starts again from zero.
TEST_F(ScheduleTest, IntervalsDropTheirOvershoot) {
    s->AddSchedule(Fire(), 1);
    Run(8, 0.25);
    EXPECT_EQ(rec.calls, (Calls{{4, 1.0}, {8, 1.0}}));
}

TEST_F(ScheduleTest, IntervalAfterADelay) {
    s->AddSchedule(Fire(), 1, 0.5);
    Run(9, 0.25);
    ASSERT_FALSE(rec.calls.empty());
    // The delay takes updates 1 and 2, and the interval then needs four more: 2 + 4 = 6.
    EXPECT_EQ(rec.calls.front().first, 6);
}

TEST_F(ScheduleTest, RepeatCountIsUsedUpThenTheItemGoes) {
    s->AddSchedule(Fire(), 1, 0, 2);
    Run(5, 0.5);
    EXPECT_EQ(rec.calls, (Calls{{2, 1.0}, {4, 1.0}}));
    // Both calls are made, but the item is still listed, as its count is looked at only when the
    // interval runs out again.
    EXPECT_EQ(s->scheduleList().size(), 1u);
    Run(1, 0.5);  // update 6 would fire again: marked and swept instead
    EXPECT_TRUE(s->scheduleList().empty());
    EXPECT_EQ(rec.calls.size(), 2u);
}

// An interval of zero means a call in each update, with that frame's own time.
TEST_F(ScheduleTest, EveryUpdateWithoutInterval) {
    s->AddSchedule(Fire());
    Run(1, 0.1);
    Run(1, 0.2);
    EXPECT_EQ(rec.calls, (Calls{{1, 0.1}, {2, 0.2}}));
}

// Such an update is turned away before any work. NaN fails every ordered comparison, so a plain
// test for "less than 0" would let it through and spoil the delay. The second item is marked
// beforehand to show that the sweep is skipped as well.
TEST_F(ScheduleTest, NegativeOrMissingFrameTimeChangesNothing) {
    auto item = s->AddScheduleOnce(Fire(), 0.5);
    s->RemoveScheduleByItemDelay(s->AddSchedule(Fire()));
    s->Update(-0.1);
    s->Update(std::nan(""));
    EXPECT_TRUE(item->needDelay);
    EXPECT_EQ(item->delay, 0.5);
    EXPECT_EQ(s->scheduleList().size(), 2u);  // not swept either
    EXPECT_TRUE(rec.calls.empty());
}

// A callback that adds or removes items while the schedule walks them.
struct Mutator {
    Mutator(ScheduleUtil* s_, Recorder* rec_) : s(s_), rec(rec_) {}
    ScheduleUtil* s;
    Recorder* rec;
    std::vector<std::string> log;
    // Assigned only after AddSchedule has returned, because the item does not exist when the
    // callback is bound.
    ScheduleUtil::Item self;
    void AddOther() {
        log.push_back("add");
        s->AddSchedule(ScheduleUtil::Callback::Bind<&Recorder::Other>(rec));
    }
    void RemoveSelf() {
        log.push_back("self");
        s->RemoveScheduleByItemDelay(self);
    }
    void RemoveRecorder() { s->RemoveScheduleByTargetDelay(rec); }
};

// The item added in update 1 is not walked in that update; its first call is the -2 that Other
// stores in update 2.
TEST_F(ScheduleTest, ItemsAddedDuringAnUpdateStartWithTheNext) {
    Mutator m{s, &rec};
    s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&Mutator::AddOther>(&m));
    Run(1, 0.25);
    EXPECT_TRUE(rec.calls.empty());
    Run(1, 0.25);
    EXPECT_EQ(rec.calls, (Calls{{-2, 0.25}}));
}

// A marked item is skipped from that moment, but it leaves the list only after the walk, which
// would otherwise lose its place. The first item marks itself and the second marks the recorder's
// before its turn comes, so only the second remains.
TEST_F(ScheduleTest, RemovalDuringAnUpdateIsDeferredButImmediate) {
    Mutator m{s, &rec};
    m.self = s->AddSchedule(ScheduleUtil::Callback::Bind<&Mutator::RemoveSelf>(&m));
    s->AddSchedule(ScheduleUtil::Callback::Bind<&Mutator::RemoveRecorder>(&m));
    s->AddSchedule(Fire());  // marked by the callback before it is reached
    Run(1, 0.25);
    EXPECT_EQ(m.log, std::vector<std::string>{"self"});
    EXPECT_TRUE(rec.calls.empty());
    // Both marked items are gone at the end of that same update.
    EXPECT_EQ(s->scheduleList().size(), 1u);
    Run(2, 0.25);
    EXPECT_EQ(m.log.size(), 1u);
}

// Adding does not look for an equal pair, and a removal by pair takes all equal ones.
TEST_F(ScheduleTest, DuplicatesFireAndAreRemovedTogether) {
    s->AddSchedule(Fire());
    s->AddSchedule(Fire());
    Run(1, 0.25);
    EXPECT_EQ(rec.calls.size(), 2u);
    s->RemoveScheduleDelay(Fire());
    Run(1, 0.25);
    EXPECT_EQ(rec.calls.size(), 2u);
    EXPECT_TRUE(s->scheduleList().empty());
}

TEST_F(ScheduleTest, RemovalsMatchWhatTheyName) {
    Recorder other;
    other.frame = &frame;
    s->AddSchedule(Fire());
    s->AddSchedule(ScheduleUtil::Callback::Bind<&Recorder::Fire>(&other));
    s->AddSchedule(ScheduleUtil::Callback::Bind<&Recorder::Other>(&rec));
    // Same function, another target: only that pair.
    s->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&Recorder::Fire>(&other));
    Run(1, 1);
    EXPECT_EQ(rec.calls, (Calls{{1, 1.0}, {-1, 1.0}}));
    EXPECT_TRUE(other.calls.empty());
    // By function, whatever the target.
    s->AddSchedule(ScheduleUtil::Callback::Bind<&Recorder::Fire>(&other));
    // The target is ignored here; the typed null only tells Bind which class the method belongs
    // to.
    s->RemoveScheduleByCallbackDelay(ScheduleUtil::Callback::Bind<&Recorder::Fire>(static_cast<Recorder*>(nullptr)));
    Run(1, 1);
    // Only Other on rec is left to fire, which brings 2 calls to 3; both Fire items are gone.
    EXPECT_EQ(rec.calls.size(), 3u);
    EXPECT_TRUE(other.calls.empty());
    // By target: everything of that target.
    s->RemoveScheduleByTargetDelay(&rec);
    Run(1, 1);
    EXPECT_EQ(rec.calls.size(), 3u);
    EXPECT_TRUE(s->scheduleList().empty());
}

// Removals that name a target find its items however many sweeps came
// between, and only those.
TEST_F(ScheduleTest, ATargetsItemsAreFoundByItsRemovalsAcrossSweeps) {
    Recorder other;
    other.frame = &frame;
    const auto item = s->AddSchedule(Fire());
    s->AddSchedule(ScheduleUtil::Callback::Bind<&Recorder::Fire>(&other));
    s->RemoveScheduleByItemDelay(item);
    Run(1, 1);
    s->AddSchedule(Fire());  // the same pair again, after its sweep
    s->AddSchedule(ScheduleUtil::Callback::Bind<&Recorder::Other>(&rec));
    Run(1, 1);
    s->RemoveScheduleDelay(Fire());
    Run(1, 1);
    // The first item was marked before update 1 and never fired. The pair added again fires in
    // update 2 and is removed before 3, while Other fires in both.
    EXPECT_EQ(rec.calls, (Calls{{2, 1.0}, {-2, 1.0}, {-3, 1.0}}));
    s->RemoveScheduleByTargetDelay(&other);
    Run(1, 1);
    EXPECT_EQ(other.calls, (Calls{{1, 1.0}, {2, 1.0}, {3, 1.0}}));
    EXPECT_EQ(s->scheduleList().size(), 1u);
}

// Global because a free function has no target object to count in; the test sets it back to zero
// first.
int free_calls = 0;
void FreeTick() { ++free_calls; }

TEST_F(ScheduleTest, FreeFunctionsAndTargetlessRemoval) {
    free_calls = 0;
    s->AddSchedule(ScheduleUtil::Callback::Bind<&FreeTick>());
    s->AddSchedule(Fire());
    Run(1, 0.1);
    // Null matches only items bound without a target, so the recorder goes on and reaches 2 calls.
    s->RemoveScheduleByTargetDelay(nullptr);  // every item without a target
    Run(1, 0.1);
    EXPECT_EQ(free_calls, 1);
    EXPECT_EQ(rec.calls.size(), 2u);
}

// No item is created: the caller gets a null handle and must not use it without a check.
TEST_F(ScheduleTest, EmptyCallbackIsRefused) {
    LogCapture cap;
    EXPECT_EQ(s->AddSchedule(ScheduleUtil::Callback{}), nullptr);
    EXPECT_TRUE(s->scheduleList().empty());
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error), std::vector<std::string>{"ScheduleUtil.AddSchedule error, callback is nil"});
}

// The handle shares ownership of the item, so it can still be read and marked after the sweep has
// dropped it from the list. Marking it then has no effect on the schedule.
TEST_F(ScheduleTest, AHandleOutlivesItsItem) {
    auto item = s->AddScheduleOnce(Fire());
    Run(2, 0.25);
    ASSERT_TRUE(s->scheduleList().empty());
    s->RemoveScheduleByItemDelay(item);  // safe: marks a detached item
    EXPECT_FALSE(item->isValid);
    Run(1, 0.25);
    EXPECT_EQ(rec.calls.size(), 1u);
}

struct Thrower {
    void Throw() { throw std::runtime_error("boom"); }
};

TEST_F(ScheduleTest, AnErrorEndsTheUpdateAndTheRestWaits) {
    Thrower t;
    s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&Thrower::Throw>(&t));
    s->AddSchedule(Fire());
    // Counted by hand, since this update is called directly and not through Run.
    ++frame;
    EXPECT_THROW(s->Update(0.25), std::runtime_error);
    EXPECT_TRUE(rec.calls.empty());
    s->RemoveScheduleByTargetDelay(&t);
    Run(1, 0.25);
    // The recorder's first call comes in update 2 with 0.25 and not 0.5: the time of the
    // interrupted update is not made up for.
    EXPECT_EQ(rec.calls, (Calls{{2, 0.25}}));
}

TEST_F(ScheduleTest, TimeScaleIsStoredButNotApplied) {
    s->setTimeScale(2);
    EXPECT_EQ(s->timeScale, 2);
    s->AddSchedule(Fire());
    Run(1, 0.25);
    // With the scale applied the elapsed time would be 0.5.
    EXPECT_EQ(rec.calls, (Calls{{1, 0.25}}));
}

}  // namespace
}  // namespace layer
