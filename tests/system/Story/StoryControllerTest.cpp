// The story sequencer on its own: rows in order, the hooks for the rows
// remaining, waits over frames, a story started over another, the host that
// owns it, and calls that must neither fail nor play.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "cfg_msg/story.pb.h"
#include "support/LayerFixture.h"
#include "system/Data/GameData.h"
#include "system/Story/StoryController.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;
using SC = StoryController;

// The fixture acts as the host of the sequencer, whose state is static and therefore outlives each
// test. A host wakes it, sets the play routine, registers hooks by rows remaining and calls Init
// with a sign; each Continue then plays one row or, past the last, runs the hook for 0. OnUpdate
// counts a wait down and continues by itself when it ends. Waking clears the sequencer, so Awake
// has to come before Play and the hooks are set.
class StoryControllerTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        SC::Awake(this);
        // IsLast is already set when the routine runs. The routine itself starts the wait by
        // copying the row's wait_time.
        SC::Play = [this](const cfg_gen::story_row* row) {
            journal.push_back("play " + std::to_string(row->story()) + (SC::IsLast ? " last" : ""));
            SC::WaitTime = row->wait_time();
        };
        log.Clear();
    }
    void TearDown() override {
        // The play routine and the recorded hooks capture this fixture, so they must leave the
        // static state before it is destroyed.
        SC::Awake(nullptr);
        LayerFixture::TearDown();
    }
    // A story of rows with these waits, keyed from 1.
    void Story(const std::string& sign, std::vector<double> waits) {
        auto& list = GameData::GameDefine->SignStoryCfg[sign];
        list.clear();
        for (double w : waits) {
            cfg_gen::story_row& row = rows.emplace_back();
            // The key counts over all stories of a test, so a second story goes on from where the
            // first stopped.
            row.set_story(static_cast<int>(rows.size()));
            row.set_sign(sign);
            row.set_wait_time(w);
            list.push_back(&row);
        }
    }
    SC::Hook Record(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // The sign's list holds pointers to these rows. A deque keeps them valid as rows are added at
    // its end, where a growing vector would move them.
    std::deque<cfg_gen::story_row> rows;
    Lines journal;
};

// With three rows, the third call plays the last one and then runs hook 1 (3 - 3 + 1); the fourth
// finds no row and runs hook 0 (3 - 4 + 1).
TEST_F(StoryControllerTest, RowsPlayInOrderAndTheHooksRunAsTheLastRowShowsAndAtTheCallAfter) {
    Story("t3", {0, 0, 0});
    SC::AddBackwards(1, Record("hook 1"));
    SC::AddBackwards(0, Record("hook 0"));
    SC::Init("t3");
    for (int i = 0; i < 5; ++i) SC::Continue();
    EXPECT_EQ(journal, (Lines{"play 1", "play 2", "play 3 last", "hook 1", "hook 0"}));
    // The fifth call is past the end: its number at info level, nothing else.
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Info), (Lines{"5"}));
    // The count is the number of the next row, from 1: three rows take it to 4, the closing call
    // to 5, and the fifth call leaves it there.
    EXPECT_EQ(SC::SentenceCount, 5);
}

// Hook 0 is what tells a host that the story is over, so an unknown sign still reaches its end.
TEST_F(StoryControllerTest, ASignWithoutRowsRunsTheHookForNoRowsAtTheFirstCall) {
    SC::AddBackwards(0, Record("hook 0"));
    SC::Init("no such sign");
    EXPECT_TRUE(SC::Sections.empty());
    SC::Continue();
    EXPECT_EQ(journal, (Lines{"hook 0"}));
}

// 1.5 s at 60 frames a second is 90 frames; after 89 of them one sixtieth of a second is left and
// taps still do nothing.
TEST_F(StoryControllerTest, AWaitOfOneAndAHalfSecondsIgnoresTapsForNinetyFramesThenAdvances) {
    Story("w", {1.5, 0});
    SC::Init("w");
    SC::Continue();
    ASSERT_EQ(journal, (Lines{"play 1"}));
    for (int frame = 1; frame < 90; ++frame) {
        SC::OnUpdate(1.0 / 60);
        SC::Continue();  // a tap
        ASSERT_EQ(journal.size(), 1u) << "frame " << frame;
    }
    // No tap follows this frame: the countdown itself plays row 2.
    SC::OnUpdate(1.0 / 60);
    EXPECT_EQ(journal, (Lines{"play 1", "play 2 last"}));
    EXPECT_FALSE(SC::IsInWait());
    // A frame time that is not a number changes no wait.
    SC::WaitTime = 1;
    // Subtracting NaN would make the wait NaN, and no later frame could bring it back to a number.
    SC::OnUpdate(std::nan(""));
    EXPECT_EQ(SC::WaitTime, 1);
}

TEST_F(StoryControllerTest, ASecondHookForANumberIsRefusedAndAHookMayRemoveItselfWhileItRuns) {
    Story("t1", {0});
    SC::AddBackwards(1, Record("first"));
    SC::AddBackwards(1, Record("second"));
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), (Lines{"StoryController.AddBackwards: a hook is already registered for 1"}));
    // The hook erases its own entry while its body runs, so the sequencer must not depend on that
    // entry during the call. Hooks outlive Init: in the second round "first" runs again, "once"
    // does not.
    SC::AddBackwards(0, [this] {
        journal.push_back("once");
        SC::DelBackwards(0);
    });
    SC::Init("t1");
    SC::Continue();
    SC::Continue();
    SC::Init("t1");
    SC::Continue();
    SC::Continue();
    EXPECT_EQ(journal, (Lines{"play 1 last", "first", "once", "play 1 last", "first"}));
}

TEST_F(StoryControllerTest, InitOverAWaitingStoryKeepsHistoryHooksPlayAndWidthAndTakesANumberAsItsText) {
    Story("w", {2});
    SC::Init("w");
    SC::Continue();
    SC::AddDialog("older line", 1, 1);
    SC::DialogWidth = 700;
    SC::AddBackwards(0, Record("hook 0"));
    log.Clear();
    SC::Init(20102);
    EXPECT_EQ(SC::Story, "20102");
    // This sign has one row and its key is 6, so the 6 in the record is not a row count.
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Warning), (Lines{"StoryController:Init: 20102 rows 6"}));
    // The first story's 2 s are dropped; otherwise the next Continue would be ignored.
    EXPECT_FALSE(SC::IsInWait());
    EXPECT_EQ(SC::Dialogs.size(), 1u);
    EXPECT_EQ(SC::DialogWidth, 700);
    SC::Continue();
    SC::Continue();
    EXPECT_EQ(journal, (Lines{"play 1 last", "play 6 last", "hook 0"}));
    EXPECT_EQ(SC::FuncOn, true);  // on unless the host says otherwise
}

TEST_F(StoryControllerTest, TheHistoryHoldsTheNewestLineFirst) {
    SC::AddDialog("one", 1, 1);
    SC::AddDialog("two", std::nullopt, 0);
    SC::AddDialog("three", 2, 2);
    ASSERT_EQ(SC::Dialogs.size(), 3u);
    EXPECT_EQ(SC::Dialogs[0].talk, "three");
    EXPECT_EQ(SC::Dialogs[1].role, std::nullopt);
    EXPECT_EQ(SC::Dialogs[2].talk, "one");
}

// A host is known by its address alone, so two ints will do. Only the host that woke last may
// clear the story; otherwise a dialog still closing would wipe the one opened over it.
TEST_F(StoryControllerTest, AnEarlierHostGoingLeavesTheStoryOfTheHostThatWokeLast) {
    int npcDialog = 0, studyDialog = 0;
    SC::Awake(&npcDialog);
    SC::Init("20102");
    SC::Awake(&studyDialog);
    SC::Play = [this](const cfg_gen::story_row*) { journal.push_back("study"); };
    SC::AddBackwards(0, Record("study hook"));
    SC::Init("20102");
    SC::AddDialog("study line", 1, 1);
    SC::OnDestroy(&npcDialog);
    EXPECT_EQ(SC::Sections.size(), 1u);
    EXPECT_EQ(SC::Dialogs.size(), 1u);
    SC::Continue();
    SC::Continue();
    EXPECT_EQ(journal, (Lines{"study", "study hook"}));
    SC::OnDestroy(&studyDialog);
    EXPECT_TRUE(SC::Sections.empty());
    EXPECT_EQ(SC::Play, nullptr);
    EXPECT_TRUE(SC::Backwards.empty());
    EXPECT_EQ(SC::Story, "20102");  // the one thing a clear keeps
}

TEST_F(StoryControllerTest, APlayRoutineThatCallsContinueAgainStopsWithAnErrorRecord) {
    Story("loop", {0, 0});
    int plays = 0;
    // The row number moves on only after the play routine returns, so each nested call plays row 1
    // again and the end of the story never stops it. The depth limit does.
    SC::Play = [&](const cfg_gen::story_row*) {
        ++plays;
        SC::Continue();
    };
    SC::Init("loop");
    SC::Continue();
    EXPECT_EQ(plays, SC::kMaxDepth);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (Lines{"StoryController.Continue: called again from its own hooks or play routine too deeply; refused at row 1"}));
}

TEST_F(StoryControllerTest, OutsideAStoryContinueAndTheCountdownDoNothing) {
    SC::Clear();
    // A wait of 0 outside a story must not pass for one that has just run out, or OnUpdate would
    // continue.
    SC::WaitTime = 0;
    SC::Continue();
    SC::Continue(3);
    SC::OnUpdate(1);
    EXPECT_TRUE(journal.empty());
    // Clear has dropped the play routine, so an empty journal proves little by itself; the empty
    // log shows that not even the past-the-end number was written.
    EXPECT_TRUE(log.records.empty());
}

}  // namespace
}  // namespace layer
