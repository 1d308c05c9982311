// The gathering scene's controller: entering and leaving, the four replies
// (player state first, then the window's tile and the area dialogs, each
// only while it is open for that area), the settlement's dialog sequence,
// the reopen after it, and replies that arrive once the scene is left.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/gather.pb.h"
#include "cfg_msg/area.pb.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "system/Gather/GatherAreaLevelUpDialog.h"
#include "system/Gather/GatherController.h"
#include "system/Gather/GatherScene.h"
#include "system/Gather/GatherViewLinks.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer::lobbytest {
namespace {

// One list shared by both probes, so a test can check the order of calls across the window and the
// dialog, not just within one of them. Being static it outlives a test, which is why SetUp clears
// it.
Lines& Calls() {
    static Lines c;
    return c;
}

// The window and the prepare dialog as the controller sees them.
class MainProbe : public GatherMainLink {
public:
    // Constructing the probe takes the link and destroying it clears the link unconditionally,
    // whoever holds it by then.
    MainProbe() { Ins = this; }
    ~MainProbe() override { Ins = nullptr; }
    void GatherAreaRefresh(std::int32_t areaType) override { Calls().push_back("tile " + std::to_string(areaType)); }
};
// Stands in for the prepare dialog: a test sets open and closable, and the controller's reaction
// lands in Calls().
class PrepareProbe : public GatherPrepareLink {
public:
    PrepareProbe() { Ins = this; }
    ~PrepareProbe() override { Ins = nullptr; }
    // Empty means the dialog is closed; a value is the area type it is open for.
    std::optional<std::int32_t> open;
    bool closable = true;
    std::optional<std::int32_t> OpenAreaType() const override { return open; }
    // An open dialog may still refuse to close; closable = false gives that case without running
    // an animation.
    bool CanViewClose() const override { return open && closable; }
    void SetMode(int mode) override { Calls().push_back("mode " + std::to_string(mode)); }
    void CloseNow() override {
        Calls().push_back("close now");
        // Closing also empties open, so replies delivered later in the same test find no dialog.
        open.reset();
    }
    void RefreshView() override { Calls().push_back("refresh"); }
    void OnSelElf() override { Calls().push_back("sel"); }
    void OnUnSelElf() override { Calls().push_back("unsel"); }
};

// Elves 21 and 22 must exist here because the replies name them as the team. Area 2 starts on row
// 201 with no start time, so a test can tell an applied reply from an ignored one.
constexpr const char* kEnter =
    "elfs { elfsMap { key: 21 value { cfgID: 70401 level: 1 } } elfsMap { key: 22 value { cfgID: 70402 level: 1 } } }\n"
    "gathers { landInElementDay: 3 areaMap { key: 2 value { type: 2 cfgId: 201 } } }\n";

// The probes are members, so they are destroyed before the LobbyFixture base and both links are
// null when its destructor runs.
class GatherControllerTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Calls().clear();
        Veltara::SoundManager::Instance().Reset();
        Login();
        EnterLobby(EnterText(kEnter));
        Frames(1);
        ToScene("GatherController");
        Frames(1);
        // The views of this build registered themselves at start-up; the probes stand in for them.
        GatherMainLink::Ins = &tiles;
        // This has to come after the scene change: set earlier, the links could be taken over by
        // the real views and Calls() would stay empty.
        GatherPrepareLink::Ins = &prepare;
        // Drops what login and scene entry logged, so Errors() and log.Has() speak for the test
        // body alone.
        log.Clear();
    }
    static const GatherAreaInfo& Area(std::int32_t type) { return *GameData::Player->GatherAreaDic.at(type); }
    // A reply of that type for area 2 with the team, times and a gold change.
    template <typename M>
    static M Reply(std::int32_t cfgId = 201, const std::string& more = "") {
        // The team is given as 22, 21 on purpose: unsorted keys show whether the reply's order
        // survives. The gold change sets item 500 to 900, and more is appended at the top level
        // for fields that just some replies have, such as items or extraItems.
        return Parse<M>("type: 2 area { type: 2 cfgId: " + std::to_string(cfgId) +
                        " elfsKey: [22, 21] startTime: 1700000000 overTime: 1700000300 } "
                        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 900 } } } } " + more);
    }
    static std::int64_t Gold() { return GameData::Player->GoodsDic.at(500)->num; }
    MainProbe tiles;
    PrepareProbe prepare;
};

TEST_F(GatherControllerTest, EnteringOpensTheWindowMakesTheHolderAndPlaysMusic) {
    EXPECT_EQ(Veltara::SoundManager::Instance().bgMusic, "sounds/BGM_main.mp3");
    ASSERT_NE(GatherScene::Ins, nullptr);
    EXPECT_EQ(GatherScene::Ins->selectedArea.get(), nullptr);
    GatherController* controller = GatherController::Ins;
    ASSERT_NE(controller, nullptr);
    // Leaving keeps the instance; the next entry binds it again with a fresh holder.
    GatherScene* holder = GatherScene::Ins;
    // Gives leaving something to close; with open empty there would be no "close now" to expect.
    prepare.open = 2;
    auto registrations = [] {
        int n = 0;
        for (auto op : {Enum::Opcode::G2C_GatherStart, Enum::Opcode::G2C_GatherOver, Enum::Opcode::G2C_GatherAreaLvUp,
                        Enum::Opcode::G2C_GatherQuicken})
            n += Pyrell::ScriptMessageDispatcher::Registrations(Enum::OpcodeNumber(op));
        return n;
    };
    // Four opcodes with two registrations apiece make 8. After leaving, 4 remain: the late
    // handlers, which still apply the player state when a reply arrives outside the scene.
    EXPECT_EQ(registrations(), 8);  // the handlers and the late handlers
    ToScene("LobbyController");
    EXPECT_EQ(Calls(), (Lines{"close now"}));
    // The instance survives leaving, so a pointer to the controller stays valid across scene
    // changes, while its scene handlers do not stay registered.
    EXPECT_EQ(GatherController::Ins, controller);
    EXPECT_EQ(registrations(), 4);
    ToScene("GatherController");
    EXPECT_EQ(GatherController::Ins, controller);
    EXPECT_EQ(registrations(), 8);
    EXPECT_NE(GatherScene::Ins, holder);
    // One registration per reply, however often the scene was entered.
    Calls().clear();
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherQuicken>()));
    // A handler bound twice by the second entry would give "tile 2" twice. The dialog adds
    // nothing, since CloseNow emptied open on leaving.
    EXPECT_EQ(Calls(), (Lines{"tile 2"}));
}

TEST_F(GatherControllerTest, StartAppliesTheStateThenSwitchesTheOpenDialogThenTheTile) {
    prepare.open = 2;
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherStart>()));
    EXPECT_EQ(Gold(), 900);
    EXPECT_EQ(Area(2).StartTime, 1700000000);
    ASSERT_EQ(Area(2).ElfArr.size(), 2u);
    // Key 22 first: the team keeps the order of the reply and is not sorted by key.
    EXPECT_EQ(Area(2).ElfArr[0]->Key, 22u);
    // The dialog switches before the tile is redrawn; the comparison is ordered, so swapping the
    // two calls fails here.
    EXPECT_EQ(Calls(), (Lines{"mode 3", "tile 2"}));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Debug, "GatherStartCallback"));
    // Open for another area, or closed: the dialog is left alone.
    for (std::optional<std::int32_t> open : {std::optional<std::int32_t>(3), std::optional<std::int32_t>()}) {
        // Cleared per round, otherwise the calls of the previous reply would still be in the list.
        Calls().clear();
        prepare.open = open;
        ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherStart>()));
        EXPECT_EQ(Calls(), (Lines{"tile 2"}));
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherControllerTest, AReplyWithoutAreaKeepsItsChangeBlockAndNamesIt) {
    auto msg = Reply<Veltara::G2C_GatherStart>();
    // Only the nested record goes; the message's own type stays 2. That type is what the error
    // names and what the tile refresh uses.
    msg.clear_area();
    ASSERT_TRUE(Deliver(msg));
    EXPECT_EQ(Gold(), 900);
    // Still 0, so the area record was left untouched although the gold change of the same reply
    // was applied.
    EXPECT_EQ(Area(2).StartTime, 0);
    EXPECT_EQ(Errors(), (Lines{"GatherController.GatherStartCallback: the reply has no area record; area type 2"}));
    EXPECT_EQ(Calls(), (Lines{"tile 2"}));
}

TEST_F(GatherControllerTest, SettlementShowsTheShelfInItemOrderThenReopensThePrepareDialog) {
    prepare.open = 2;
    // 10002 is listed before 10001 to show the sorting, and 999999 matches no row, so it must be
    // reported and left off the shelf.
    auto msg = Reply<Veltara::G2C_GatherOver>(201, "items { key: 10002 value: 4 } items { key: 10001 value: 3 } "
                                                   "items { key: 999999 value: 1 }");
    // Reply() fills in a running exploration; a settled area has start time 0, so the helper's
    // value is overwritten.
    msg.mutable_area()->set_starttime(0);
    ASSERT_TRUE(Deliver(msg));
    EXPECT_EQ(Area(2).StartTime, 0);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Debug, "GatherOverCallback."));
    // The dialog the probe stands for was asked to close (the real one is not open: recorded).
    EXPECT_EQ(Errors(), (Lines{"该弹窗可能已经被关闭了. dialog: GatherPrepareExploreView",
                               "GatherController.GatherOverCallback: no item, formula or elf row for id 999999 count 1"}));
    // Dialogs open over several frames; the shelf is not expected in its Show state right after
    // the reply.
    Frames(30);
    ItemDisplayShelfDialog* shelf = ItemDisplayShelfDialog::Ins;
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->ViewState, BaseView::Show);
    EXPECT_EQ(shelf->itemList, (std::vector<ItemIdNumStruct>{{10001, 3}, {10002, 4}}));
    // Without extra items the shelf is the last dialog of the sequence, so it carries the reopen.
    // With extras the callback moves to the extra dialog instead.
    ASSERT_TRUE(shelf->EndFunc);
    // The shelf's end reopens the dialog for the area, by type.
    log.Clear();
    shelf->EndFunc();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherControllerTest, SettlementWithExtrasQueuesTheExtraDialogWithTheReopen) {
    prepare.open = 2;
    prepare.closable = false;  // animating: no close is asked
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherOver>(
        201, "extraItems { key: 10003 value: 2 } extraItems { key: 10002 value: 1 }")));
    // Asking to close would have recorded the "already closed" error seen in the settlement test
    // above, so an empty list proves that no close was asked.
    EXPECT_TRUE(Errors().empty());
    SequenceDialog* sequence = SequenceDialog::Ins;
    ASSERT_NE(sequence, nullptr);
    // Behind the shelf.
    JQueue<SequenceDialog::Entry> queue = sequence->DialogQueue.Clone();
    // The entries are taken from a clone, because dequeuing from the sequence itself would remove
    // the dialogs that still have to open below.
    ASSERT_EQ(queue.count(), 2);
    EXPECT_EQ((*queue.DeQueue())->dialogTable, "ItemDisplayShelfDialog");
    std::optional<SequenceDialog::Entry> queued = queue.DeQueue();
    ASSERT_TRUE(queued);
    EXPECT_EQ((*queued)->dialogTable, "ExtraGetDialog");
    const auto* extra = (*queued)->openArgArr.As<GatherExtraGetArgs>();
    ASSERT_NE(extra, nullptr);
    // The extra dialog shows a single item. The reply lists 10003 first, yet 10002 with count 1 is
    // expected, so the order in the reply does not decide.
    EXPECT_EQ(extra->item, (ItemIdNumStruct{10002, 1}));
    EXPECT_FALSE(extra->title);
    // The reopen hangs here and the shelf's EndFunc stays empty, so the prepare dialog is reopened
    // once, after the last dialog.
    EXPECT_TRUE(extra->closeAction);
    Frames(30);
    ASSERT_NE(ItemDisplayShelfDialog::Ins, nullptr);
    // The reply has no plain items, yet the shelf still opens, with an empty list.
    EXPECT_TRUE(ItemDisplayShelfDialog::Ins->itemList.empty());
    EXPECT_FALSE(ItemDisplayShelfDialog::Ins->EndFunc);
}

TEST_F(GatherControllerTest, ReopenAfterLeavingTheSceneOpensNothing) {
    ToScene("LobbyController");
    log.Clear();
    // Called directly, as a dialog's end callback would call it after the player has left. The
    // outcome is a warning, not an error.
    GatherController::ReopenPrepare(2);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Warning,
                        "GatherController.ReopenPrepare: the gathering scene was left; area 2 is not reopened"));
}

TEST_F(GatherControllerTest, LevelUpRefreshesTheDialogOfItsAreaAndOpensTheLevelUpDialog) {
    prepare.open = 2;
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherAreaLvUp>(202)));
    EXPECT_EQ(Area(2).Cfg->lvl(), 2);
    // Here the tile comes first and the dialog second, the reverse of the start reply.
    EXPECT_EQ(Calls(), (Lines{"tile 2", "refresh"}));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Debug, "GatherAreaLvUpCallback"));
    // The detail dialog is not open: no close; the level-up dialog opens for the area.
    EXPECT_TRUE(Errors().empty());
    Frames(30);
    ASSERT_NE(GatherAreaLevelUpDialog::Ins, nullptr);
    EXPECT_EQ(GatherAreaLevelUpDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(GatherAreaLevelUpDialog::Ins->shown.areaType, 2);
    Calls().clear();
    // Open for area 4 while the reply is for area 2: the tile is redrawn but the dialog gets no
    // refresh.
    prepare.open = 4;
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherAreaLvUp>(203)));
    EXPECT_EQ(Calls(), (Lines{"tile 2"}));
}

TEST_F(GatherControllerTest, QuickenLogsItsDumpAndClosesTheSpeedUpDialogOnlyWhenOpen) {
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherQuicken>()));
    // Closing a dialog that is not open records an error, so an empty list shows that the
    // controller checks first.
    EXPECT_TRUE(Errors().empty());
    bool dumped = false;
    // rfind with position 0 is a prefix test. The dump's content is not compared, just that a
    // debug line starts this way.
    for (const std::string& m : log.Messages(Tavu::LogLevel::Debug)) dumped |= m.rfind("GatherQuickenCallback: ", 0) == 0;
    EXPECT_TRUE(dumped);
    UIManager::Ins->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{1700000000, 1700000300, nullptr}));
    Frames(30);
    ASSERT_EQ(UIQuickenDialog::Ins->ViewState, BaseView::Show);
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherQuicken>()));
    // Closing also takes frames, so the state is read after they have run.
    Frames(30);
    EXPECT_NE(UIQuickenDialog::Ins->ViewState, BaseView::Show);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherControllerTest, RepliesAfterLeavingApplyThePlayerStateAndNothingOfTheViews) {
    ToScene("LobbyController");
    Calls().clear();
    // Set after leaving, since leaving closes the dialog and empties open. With it open for area
    // 2, a scene handler still bound would show up in Calls().
    prepare.open = 2;
    log.Clear();
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherStart>()));
    EXPECT_EQ(Gold(), 900);
    EXPECT_EQ(Area(2).StartTime, 1700000000);
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherAreaLvUp>(202)));
    EXPECT_EQ(Area(2).Cfg->lvl(), 2);
    // Row 202 is repeated because the reply's area record is applied too; the default 201 would
    // put the area back to level 1.
    ASSERT_TRUE(Deliver(Reply<Veltara::G2C_GatherQuicken>(202)));
    auto over = Reply<Veltara::G2C_GatherOver>(202, "items { key: 10001 value: 3 }");
    over.mutable_area()->set_starttime(0);
    ASSERT_TRUE(Deliver(over));
    EXPECT_EQ(Area(2).StartTime, 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Errors().empty());
    Frames(30);
    // Both outcomes mean that no settlement sequence ran: the shelf was never made, or it exists
    // without being shown.
    EXPECT_TRUE(ItemDisplayShelfDialog::Ins == nullptr || ItemDisplayShelfDialog::Ins->ViewState != BaseView::Show);
}

}  // namespace
}  // namespace layer::lobbytest
