// The gathering window: its tiles by state (locked, next with its condition,
// idle, exploring with a countdown, finished), the header of the day's
// element, the taps, back and help, and tiles or conditions the data lacks.
#include <gtest/gtest.h>

#include "cfg_msg/area.pb.h"
#include "host/Tavu/Animator.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ComController/ConditionController.h"
#include "system/ComWidget/LockTipWidget.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/Gather/GatherArea.h"
#include "system/Gather/GatherMainView.h"
#include "system/Gather/GatherViewsFixture.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::lobbytest {
namespace {

// The lookups tolerate a missing window, tile or component, so a broken layout fails an
// expectation instead of dereferencing null.
class GatherMainViewTest : public GatherViewsFixture {
protected:
    static GatherArea* TileOf(int type) { return GatherMainView::Ins ? GatherMainView::Ins->Tile(type) : nullptr; }
    static std::string State(int type) {
        GatherArea* t = TileOf(type);
        return t && t->anim ? t->anim->CurrentState() : "<none>";
    }
    static bool LockTipShown(int type) { return Active(Tile(type, "lockTip")); }
    static bool TimerOn(int type) {
        GatherArea* t = TileOf(type);
        // The countdown counts as running when its text component is enabled; the text itself is
        // checked separately.
        return t && t->timer && t->timer->enabled;
    }
    static bool Finished(int type) { return Active(Tile(type, "gatherProgress")); }
    static bool TapTile(int type) { return Click(Tile(type, "mapClicker")); }
};

TEST_F(GatherMainViewTest, TilesShowLockedNextAndOpenAreasAndTheDayElement) {
    ASSERT_NE(GatherMainView::Ins, nullptr);
    EXPECT_EQ(GatherMainView::Ins->AreaDic.size(), 5u);
    struct Case {
        int type;
        const char* state;
        bool cloud, lockTip;
    };
    // Areas 1 and 2 are open and area 3 is next. The next tile trades its cloud for the condition
    // tip, while 4 and 5 keep the cloud and show no tip.
    for (const Case& c : {Case{1, "unlocking", true, false}, Case{2, "unlocking", true, false},
                          Case{3, "locking", false, true}, Case{4, "locking", true, false},
                          Case{5, "locking", true, false}}) {
        EXPECT_EQ(State(c.type), c.state) << c.type;
        EXPECT_EQ(Active(Tile(c.type, "cloud")), c.cloud) << c.type;
        EXPECT_EQ(LockTipShown(c.type), c.lockTip) << c.type;
    }
    // Only the next area shows its condition (area 3's first row: condition 110 with 2 and 2).
    const std::string condition = *ConditionController::Ins->GetCond(110).Desc(2, 2);
    // The expected text comes from the condition itself, so rewording the configuration does not
    // break the test.
    EXPECT_EQ(TextAt(Tile(3, "lockTip/text")), condition);
    // Open tiles carry their row's name; a locked one keeps its layout's title.
    EXPECT_EQ(TextAt(Tile(1, "title")), Area(1).Cfg->name());
    EXPECT_EQ(TextAt(Tile(3, "title")), "???");
    EXPECT_FALSE(TimerOn(1));
    EXPECT_FALSE(Finished(1));
    EXPECT_EQ(TextAt(std::string(kWindow) + "/eleTitle"), "水元素日");
    EXPECT_EQ(TextAt(std::string(kWindow) + "/eleDecribe"), "适应湖泊环境的妖精，探索会更轻松。");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherMainViewTest, AnExploringTileCountsDownEachFrameThenShowsTheFinishedMarker) {
    SetArea(1, 101, Now() - 100, Now() + 3601);
    GatherMainView::Ins->GatherAreaRefresh(1);
    EXPECT_TRUE(TimerOn(1));
    EXPECT_FALSE(Finished(1));
    // 3601 seconds are 1 hour, 0 minutes and 1 second; from an hour up the text drops the seconds.
    EXPECT_EQ(TextAt(Tile(1, "timer")), "1时0分");
    Seconds(2);
    // Two seconds later 3599 remain, which is 59 minutes 59 seconds, so the format has switched to
    // minutes and seconds.
    EXPECT_EQ(TextAt(Tile(1, "timer")), "59分59秒");
    // A speed-up moves the end: the next frame reads it, without a redraw.
    SetArea(1, 101, Now() - 100, Now() + 1);
    Seconds(1.1);
    // The end was one second away and 1.1 have passed. No refresh was called: the tile's own frame
    // update stops the timer and shows the marker.
    EXPECT_FALSE(TimerOn(1));
    EXPECT_TRUE(Finished(1));
    // Running out sends nothing by itself; the request waits for the tap.
    EXPECT_EQ(Sent(Enum::Opcode::C2G_GatherOver), 0);
    // A finished tile collects at once and opens nothing.
    ASSERT_TRUE(TapTile(1));
    EXPECT_EQ(Sent(Enum::Opcode::C2G_GatherOver), 1);
    EXPECT_EQ(LastRequest<Veltara::C2G_GatherOver>().type(), 1);
    Seconds(0.5);
    // No registered dialog and a registered but closed one both count as nothing opened.
    EXPECT_TRUE(!GatherPrepareLink::Ins || !GatherPrepareLink::Ins->OpenAreaType());
}

TEST_F(GatherMainViewTest, TapsOpenTheAreaOnlyWhenOpenAndNeverDuringTheWindowsOpening) {
    // A locked tile answers nothing, silently.
    (void)NewRequests();
    // The click does reach the tile, hence the ASSERT_TRUE; it is the tile that ignores it.
    // Earlier requests were drained above, so the check below sees just this tap.
    ASSERT_TRUE(TapTile(3));
    Seconds(0.5);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_TRUE(!GatherPrepareLink::Ins || !GatherPrepareLink::Ins->OpenAreaType());
    ASSERT_TRUE(TapTile(2));
    Seconds(0.5);
    // Either outcome proves that the tap got through: a prepare dialog that registered its link
    // must be open for area 2, otherwise the UI manager must have recorded the request for a
    // dialog it does not know.
    if (GatherPrepareLink::Ins)
        EXPECT_EQ(GatherPrepareLink::Ins->OpenAreaType(), std::optional<std::int32_t>(2));
    else
        EXPECT_EQ(Errors(), (Lines{"不存在要打开的弹窗. DialogTable: GatherPrepareExploreView"}));
}

TEST_F(GatherMainViewTest, BackAndHelpWorkWhileTheWindowOpensButTilesDoNot) {
    // The fixture's window has already finished opening, so the scene is left and entered again to
    // catch the open clip from its start.
    ToScene("LobbyController");
    ToScene("GatherController");
    log.Clear();
    // Still in its open clip.
    ASSERT_TRUE(GatherMainView::Ins->AniState == AniView::Opening);
    ASSERT_TRUE(TapTile(2));
    EXPECT_TRUE(Errors().empty());
    ASSERT_TRUE(Click(std::string(kWindow) + "/btn_help"));
    Seconds(0.5);
    ASSERT_NE(UIMessageShowDialog::Ins, nullptr);
    EXPECT_FALSE(UIMessageShowDialog::Ins->title.empty());
    ASSERT_TRUE(Click(std::string(kWindow) + "/backBtn"));
    // The scene change needs frames to take effect after the click.
    Frames(2);
    EXPECT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController");
}

TEST_F(GatherMainViewTest, ATileWithoutRecordOrConditionIsHiddenAndTheWindowStillOpens) {
    // The records are removed while the scene is left, because the tiles read them when the window
    // is entered again.
    ToScene("LobbyController");
    GameData::Player->GatherAreaDic.erase(5);
    ConditionController::Ins->Condition.erase(110);
    ToScene("GatherController");
    Seconds(0.5);
    // The order follows the tiles: area 3 reports its condition before area 5 reports its record.
    EXPECT_EQ(Errors(), (Lines{"GatherArea.UnlockText: no condition 110 for area type 3",
                               "GatherArea.GatherAreaRefresh: the player has no record of area type 5 ; the tile is hidden"}));
    // Without its condition tile 3 loses only the tip and still has no cloud, whereas tile 5,
    // lacking its record, is hidden whole. Tile 1 is unaffected.
    EXPECT_FALSE(LockTipShown(3));
    EXPECT_FALSE(Active(Tile(3, "cloud")));
    EXPECT_FALSE(Active(Tile(5)));
    EXPECT_TRUE(Active(Tile(1)));
    EXPECT_EQ(GatherMainView::Ins->ViewState, BaseView::Show);
}

TEST_F(GatherMainViewTest, AReplyRedrawsOnlyItsTile) {
    // The times are built from Now() because the countdown runs against the current time; 90
    // seconds ahead reads as 1 minute 30.
    Veltara::G2C_GatherStart reply = Parse<Veltara::G2C_GatherStart>(
        "type: 2 area { type: 2 cfgId: 201 elfsKey: [21] startTime: " + std::to_string(Now()) +
        " overTime: " + std::to_string(Now() + 90) + " }");
    // The reply takes the full path through the controller and the window link to the tile, rather
    // than calling GatherAreaRefresh directly.
    ASSERT_TRUE(Deliver(reply));
    EXPECT_TRUE(TimerOn(2));
    EXPECT_EQ(TextAt(Tile(2, "timer")), "1分30秒");
    EXPECT_FALSE(TimerOn(1));
}

}  // namespace
}  // namespace layer::lobbytest
