// The lobby window and its main-task shortcut: the gold, the buttons of
// unlocked functions, the check-in tip, the settings button and the go rules.
#include <gtest/gtest.h>

#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/CommonView/UIGMCommandDialog.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Lobby/LobbyView.h"
#include "system/Lobby/MainTaskQuick.h"
#include "system/Town/NpcController.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::lobbytest {
namespace {

using Tavu::LogLevel;

constexpr std::string_view kWindow = "Canvas/LayoutView/UIHome";

// Path("Coin") gives "Canvas/LayoutView/UIHome/Coin".
std::string Path(std::string_view child) { return std::string(kWindow) + "/" + std::string(child); }

class LobbyViewTest : public LobbyFixture {
protected:
    // AutoMainTask is static and outlives the window. The test of the go button leaves it true, so
    // it is reset here before the next test starts.
    void TearDown() override {
        NpcController::AutoMainTask = false;
        LobbyFixture::TearDown();
    }
    static bool Shown(std::string_view child) {
        Tavu::GameObject* g = Find(Path(child));
        // A child under a hidden parent counts as not shown, and so does a name that is not found.
        return g && g->activeInHierarchy();
    }
    static std::string Text(std::string_view child) {
        Tavu::GameObject* g = Find(Path(child));
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Jumps asked for, by their record.
    [[nodiscard]] int Jumps(std::string_view what) const {
        // Whole messages are compared, so "JumpToFunc: 41" would not count a jump to 410.
        int n = 0;
        for (const auto& m : log.Messages(LogLevel::Warning))
            if (m == what) ++n;
        return n;
    }
};

TEST_F(LobbyViewTest, GoldAndTheButtonsOfUnlockedFunctionsFollowThePlayer) {
    EnterLobby();
    Seconds(0.5);
    EXPECT_EQ(Text("Coin"), "1200");
    for (auto holder : {"tran_entrust", "tran_handbook", "tran_cangku", "tran_yaojing", "tran_daily_btn"})
        EXPECT_TRUE(Shown(holder)) << holder;
    // Decoration waits for task 2.
    EXPECT_FALSE(Shown("tran_decorate"));

    // The message carries the new total, not a difference: 1200 becomes 75.
    Change("itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 75 } } }");
    EXPECT_EQ(Text("Coin"), "75");
    Change("tasksChange { addUpdata { key: 2 value { state: 3 } } }");
    EXPECT_TRUE(Shown("tran_decorate"));
}

TEST_F(LobbyViewTest, TheCheckinTipShowsForTheFirstTenSecondsAfterLoginAndGoesOnItsEvent) {
    EnterLobby();
    EXPECT_TRUE(Shown("rt_checkinTip"));
    // 9.5 seconds stay just under the limit of ten; the further second brings the total to 10.5
    // and crosses it.
    Seconds(9.5);
    EXPECT_TRUE(Shown("rt_checkinTip"));
    Seconds(1);
    EXPECT_FALSE(Shown("rt_checkinTip"));

    // Back in the lobby later: no tip at all.
    ToScene("GatherController");
    // The window is entered a second time within the same login, which is what keeps the tip away.
    ToScene("LobbyController");
    EXPECT_FALSE(Shown("rt_checkinTip"));
}

TEST_F(LobbyViewTest, TheCheckinDialogsEventHidesTheTipAtOnceAndCancelsItsClose) {
    EnterLobby();
    ASSERT_TRUE(Shown("rt_checkinTip"));
    TriggerMgr::Trigger(Enum::TriggerMgr::CheckinCloseTip);
    EXPECT_FALSE(Shown("rt_checkinTip"));
    // Its pending close is gone with it: nothing of the window's is scheduled but its per-frame hook.
    std::size_t ofWindow = 0;
    // A cancelled entry may still sit in the list, so only valid ones are counted. Had the close
    // stayed pending, the sum would be 2.
    for (const auto& item : ScheduleUtil::Default()->scheduleList())
        if (item->isValid && item->target() == LobbyView::Ins) ++ofWindow;
    EXPECT_EQ(ofWindow, 1u);
}

TEST_F(LobbyViewTest, TheSettingsButtonOpensTheConsoleEvenDuringTheOpenClip) {
    EnterLobby();
    // A menu button is not taken yet while the window opens.
    log.Clear();
    // The click itself succeeds, since the button is there; it is the window that does not act on
    // it. No time may pass between entering and this tap, or the opening would be over.
    ASSERT_TRUE(Click(Path("tran_cangku/btn_store")));
    EXPECT_EQ(Jumps("JumpToFunc: 411"), 0);
    ASSERT_TRUE(Click(Path("btn_setting")));
    EXPECT_NE(UIGMCommandDialog::Ins, nullptr);
}

TEST_F(LobbyViewTest, EachTapOfAMenuButtonMakesOneJumpAndALockedFunctionDoesNothing) {
    EnterLobby();
    // Lets the opening finish; until then menu taps are ignored and no jump would be counted.
    Seconds(0.5);
    log.Clear();
    // Takes the requests made while entering, so that the later call returns only those of the two
    // taps.
    NewRequests();
    ASSERT_TRUE(Click(Path("tran_entrust/btn_entrust")));
    // No time passes between the taps: the second is not swallowed, and each sends its own
    // request.
    ASSERT_TRUE(Click(Path("tran_entrust/btn_entrust")));
    EXPECT_EQ(Jumps("JumpToFunc: 410"), 2);
    EXPECT_EQ(NewRequests().size(), 2u);

    log.Clear();
    // The handler is called directly, past the button. The check for no requests works because the
    // call above has already taken the two earlier ones.
    LobbyView::Ins->OnFuncBtn(415);
    EXPECT_TRUE(log.records.empty());
    EXPECT_TRUE(NewRequests().empty());
}

TEST_F(LobbyViewTest, TheShortcutShowsTheOngoingMainTaskOfLowestId) {
    // State is looked at before id: task 1 has the lowest id but is only in state 1, so the choice
    // is between 5 and 3, and 3 wins although it is listed later.
    EnterLobby(EnterText("tasks { tasksMap { key: 5 value { state: 2 value: 0 } } tasksMap { key: 3 value { state: 2 } } "
                         "tasksMap { key: 1 value { state: 1 } } }"));
    EXPECT_EQ(Text("MainTaskQuick/text_chapter"), "Chapter 1");
    EXPECT_EQ(Text("MainTaskQuick/text_name"), "3.Morning Prayer");
    const std::string target = Text("MainTaskQuick/text_target");
    // Task 3 was sent without a value, which reads as 0, hence 0 of 1.
    EXPECT_TRUE(target.ends_with("<color=#A85255>(0/1)</color>")) << target;
}

TEST_F(LobbyViewTest, GoTakesAnOngoingTaskToItsFunctionAndAReadyOneToItsNpc) {
    EnterLobby();
    Seconds(0.5);
    log.Clear();
    // Task 1 is still at value 0, so the button leads to the function where it is done, 406, and
    // the NPC flag stays off.
    ASSERT_TRUE(Click(Path("MainTaskQuick/btn_goto")));
    EXPECT_EQ(Jumps("JumpToFunc: 406"), 1);
    EXPECT_FALSE(NpcController::AutoMainTask);

    // Ready to hand in: the NPC's dialog is asked to run it.
    Change("tasksChange { addUpdata { key: 1 value { state: 2 value: 1 } } }");
    // Without this the jump to 406 from the first tap would still be in the log.
    log.Clear();
    ASSERT_TRUE(Click(Path("MainTaskQuick/btn_goto")));
    EXPECT_TRUE(NpcController::AutoMainTask);
    EXPECT_EQ(Jumps("JumpToNpc: 1"), 1);
}

TEST_F(LobbyViewTest, WithoutAMainTaskTheShortcutOnlyLogs) {
    EnterLobby(R"pb(serverTimestamp: 1700000000000 ostrelan { level: 5 guideID: 2 })pb");
    // Entering alone already logs this error. It is cleared next, so that the exact list
    // afterwards holds only what the tap adds.
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainTaskQuick.Refresh: no ongoing main task to show"));
    log.Clear();
    ASSERT_TRUE(Click(Path("MainTaskQuick/btn_goto")));
    EXPECT_EQ(Errors(), Lines{"MainTaskQuick.OnGoto: no main task to go to"});
}

TEST_F(LobbyViewTest, TheShortcutKeepsACompletedTaskUntilTheNextIsOngoing) {
    EnterLobby();
    // One message removes task 1 and offers task 2. State 1 is not ongoing yet, so the shortcut
    // has nothing to move on to and keeps showing task 1.
    Change("tasksChange { del: 1 addUpdata { key: 2 value { state: 1 } } }");
    EXPECT_EQ(Text("MainTaskQuick/text_name"), "1.A New Workshop");
    log.Clear();
    ASSERT_TRUE(Click(Path("MainTaskQuick/btn_goto")));
    // The kept task still drives the button: it goes to task 1's function and not to its NPC.
    EXPECT_EQ(Jumps("JumpToFunc: 406"), 1);
}

}  // namespace
}  // namespace layer::lobbytest
