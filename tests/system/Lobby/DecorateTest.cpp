// Workshop decoration: the area list and the choice dialog, the scene events
// they fire, the change request and its reply, and the seen new marks
// reported on leaving.
#include <gtest/gtest.h>

#include "client/decorate.pb.h"
#include "client/handbook.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/PlayerData.h"
#include "system/Lobby/DecorateSelectDialog.h"
#include "system/Lobby/DecorateShowItem.h"
#include "system/Lobby/LobbyController.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Lobby/LobbyView.h"
#include "system/Lobby/WorkshopDecorateDialog.h"
#include "system/Lobby/WorkshopShowItem.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::lobbytest {
namespace {

using Enum::Opcode;
using Ev = Enum::TriggerMgr;

// The scene events the dialogs fire, as "id:arg,arg".
Lines& Events() {
    // One list serves the whole program, because Record is a free function and has no test object
    // to write to. SetUp empties it, and tests empty it again just before a step whose events they
    // compare.
    static Lines e;
    return e;
}
// The id is a template argument, so each event gets its own function and the line can name the
// event without being told. Record<123> called with 2 and 80004 stores "123:2,80004"; without
// arguments the line ends at the colon.
template <int Id>
void Record(const Values& args) {
    std::string line = std::to_string(Id) + ":";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i].ToText();
    Events().push_back(line);
}

// Areas 1 to 3 (sorts 2, 1, 3); 80002 and 80004 held, 80004 new in the handbook.
std::string DecorEnter(const std::string& decorates = "workshopDecorates { key: 3 value: 80006 } "
                                                       "workshopDecorates { key: 1 value: 80001 } "
                                                       "workshopDecorates { key: 2 value: 80003 }") {
    // A test may replace the standing decorations while the level, the items and the handbook stay
    // the same. The standing 80001, 80003 and 80006 are not among the held items. 80005 is neither
    // standing nor held, which makes it the locked one in area 3.
    return EnterText("ostrelan { level: 5 guideID: 2 isCheckin: true " + decorates +
                     " }\n"
                     "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } }"
                     " itemsMap { key: 80002 value { cfgId: 80002 num: 1 } }"
                     " itemsMap { key: 80004 value { cfgId: 80004 num: 1 } } }\n"
                     "handbooks { handbooksMap { key: 80004 value { isNew: true } }"
                     " handbooksMap { key: 80003 value { isNew: false } } }\n");
}

class DecorateTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Events().clear();
        // The number given to Record is only the label in the stored line, while the enum value is
        // what the trigger is registered under. The two have to be kept in step by hand.
        TriggerMgr::AddTrigger(Ev::LobbyDecorateChange, TriggerMgr::Callback::Bind<&Record<123>>());
        TriggerMgr::AddTrigger(Ev::LobbyCamFocus, TriggerMgr::Callback::Bind<&Record<124>>());
        TriggerMgr::AddTrigger(Ev::DecoTwinkle, TriggerMgr::Callback::Bind<&Record<125>>());
        TriggerMgr::AddTrigger(Ev::SceneNameShowHide, TriggerMgr::Callback::Bind<&Record<126>>());
    }
    void TearDown() override {
        // Removal binds the function anew, so it relies on two bindings of the same function
        // counting as equal. The recorders come off before the base class tears the lobby down.
        TriggerMgr::RemoveTrigger(Ev::LobbyDecorateChange, TriggerMgr::Callback::Bind<&Record<123>>());
        TriggerMgr::RemoveTrigger(Ev::LobbyCamFocus, TriggerMgr::Callback::Bind<&Record<124>>());
        TriggerMgr::RemoveTrigger(Ev::DecoTwinkle, TriggerMgr::Callback::Bind<&Record<125>>());
        TriggerMgr::RemoveTrigger(Ev::SceneNameShowHide, TriggerMgr::Callback::Bind<&Record<126>>());
        LobbyFixture::TearDown();
    }
    void OpenList(const std::string& enter = DecorEnter()) {
        EnterLobby(enter);
        UIManager::Ins->OpenDialog("WorkshopDecorate");
        Seconds(0.5);
        ASSERT_NE(WorkshopDecorateDialog::Ins, nullptr);
        ASSERT_TRUE(Shown(WorkshopDecorateDialog::Ins));
    }
    // Taps the area cell at a list position and lets the dialogs swap.
    void OpenArea(int position) {
        WorkshopShowItem* cell = AreaCell(position);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->btn->Click());
        Seconds(0.7);
        ASSERT_TRUE(Shown(DecorateSelectDialog::Ins));
    }
    // A dialog that is still opening or closing does not count as shown, so tests let time pass
    // before they ask.
    static bool Shown(const AniView* view) { return view && view->ViewState == BaseView::Show && view->sceneObject; }
    // Positions count from 1 and cells from 0. A position is the place after sorting, not the area
    // id: with the default data, position 1 is area 2.
    static WorkshopShowItem* AreaCell(int position) {
        auto* list = WorkshopDecorateDialog::Ins->workshopScroll.get();
        return list ? dynamic_cast<WorkshopShowItem*>(list->ShownCell(position - 1)) : nullptr;
    }
    static DecorateShowItem* DecoCell(int position) {
        auto* list = DecorateSelectDialog::Ins->decorateScroll.get();
        return list ? dynamic_cast<DecorateShowItem*>(list->ShownCell(position - 1)) : nullptr;
    }
    static bool On(const Tavu::Ref<Tavu::GameObject>& node) { return node && node->activeSelf(); }
    static bool WindowShown() { return LobbyView::Ins && LobbyView::Ins->sceneObject->activeSelf(); }
    // Counts over the whole list of sent messages, so the result is a running total and not the
    // number since the last step.
    static std::size_t SentOf(Opcode op) {
        std::size_t n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(op);
        return n;
    }
    // A missing handbook entry and an unset flag both count as not new.
    static bool EntryNew(std::int32_t id) {
        const HandbookItemData* entry = LobbyController::Ins->DecorateEntry(id);
        return entry && entry->IsNew.value_or(false);
    }
};

TEST_F(DecorateTest, TheAreaListIsOrderedBySortWithItsPicturesAndNewMarksAndHidesTheWindow) {
    // The areas arrive as 3, 77, 1, 2, so neither the order of arrival nor that of the ids gives
    // the expected 2, 1, 3. Their sort values do: area 2 has 1, area 1 has 2 and area 3 has 3.
    OpenList(DecorEnter("workshopDecorates { key: 3 value: 80006 } workshopDecorates { key: 77 value: 80001 } "
                        "workshopDecorates { key: 1 value: 80001 } workshopDecorates { key: 2 value: 80003 }"));
    const auto& arr = WorkshopDecorateDialog::Ins->WorkshopDecoArr;
    ASSERT_EQ(arr.size(), 3u);
    std::vector<int> order;
    for (const DecorateStruct& area : arr) order.push_back(area.workshopCfg->ws_id());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(arr[0].decorateId, 80003);
    ASSERT_NE(arr[0].DecorateItemCfg(), nullptr);
    EXPECT_EQ(arr[0].DecorateItemCfg()->id(), 80003);
    // The unknown area is named and left out; the others stand.
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "WorkshopDecorateDialog.OnPreOpen: no workshop row for area 77"));

    EXPECT_EQ(AreaCell(1)->img->sprite, "sprite/lobby/workshop/2");
    EXPECT_EQ(AreaCell(2)->img->sprite, "sprite/lobby/workshop/1");
    // Area 2 offers the new 80004.
    EXPECT_TRUE(On(AreaCell(1)->tip));
    // Area 1 offers the held 80002, but that has no handbook entry marked new, so no mark shows.
    EXPECT_FALSE(On(AreaCell(2)->tip));
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Events(), (Lines{"126:false"}));
}

// The lobby left with the list and the choice open: the window's close is
// never stopped by the dialogs showing or hiding it, so its instance goes.
TEST_F(DecorateTest, TheLobbyWindowLeftUnderTheDialogsClosesAndGoes) {
    OpenList();
    OpenArea(1);
    // The lobby is left while the choice is open, and one frame later the choice is asked for
    // again. A dialog thus opens while the window beneath is on its way out.
    Tavu::SceneUtil::PushScene("GatherController");
    Frames(1);
    UIManager::Ins->OpenDialog("DecorateSelectDialog", ViewArgs::Of(std::int32_t{2}));
    Seconds(1);
    EXPECT_EQ(Tavu::GameObject::FindByPath("Canvas/LayoutView/UIHome"), nullptr);
}

TEST_F(DecorateTest, PreviewConfirmReplyAndExitReportingTheSeenMark) {
    OpenList();
    // Drops the line written when the list opened, so the comparison below starts with the tap.
    Events().clear();
    OpenArea(1);  // area 2: 80003 standing, 80004 held and new
    EXPECT_FALSE(Shown(WorkshopDecorateDialog::Ins)) << "the area list closes behind the choice";
    EXPECT_FALSE(WindowShown());
    // The list's close, then the choice's open, in order.
    EXPECT_EQ(Events(), (Lines{"126:true", "126:false", "124:2", "125:2"}));
    Events().clear();

    DecorateShowItem* standing = DecoCell(1);
    DecorateShowItem* fresh = DecoCell(2);
    // Both cells are read through from here on, so the test stops if either is missing.
    ASSERT_TRUE(standing && fresh);
    EXPECT_EQ(standing->state, DecorateShowItem::InDecorate);
    EXPECT_TRUE(On(standing->inSceneFlag));
    EXPECT_TRUE(On(standing->selectFlag));
    EXPECT_FALSE(On(standing->lockFlag));
    EXPECT_FALSE(On(standing->tip));
    EXPECT_EQ(standing->item_icon->sprite, "sprite/common/item/small/80003");
    EXPECT_EQ(fresh->state, DecorateShowItem::Normal);
    EXPECT_TRUE(On(fresh->tip));
    EXPECT_FALSE(On(fresh->selectFlag));

    // Selecting the new decoration previews it and drops its mark at once.
    ASSERT_TRUE(fresh->clicker->Click());
    EXPECT_EQ(DecorateSelectDialog::Ins->curSelIdx, 2);
    EXPECT_FALSE(On(fresh->tip));
    EXPECT_TRUE(On(fresh->selectFlag));
    EXPECT_FALSE(On(standing->selectFlag));
    // The id is kept by the controller as seen but not yet reported. The cell's mark goes at once,
    // while the player state keeps the entry as new until the server answers.
    EXPECT_TRUE(LobbyController::Ins->IsDelNew(80004));
    EXPECT_EQ(Events(), (Lines{"123:2,80004", "125:2"}));
    // The selected cell takes no second tap.
    Events().clear();
    fresh->clicker->Click();
    EXPECT_TRUE(Events().empty());

    ASSERT_TRUE(DecorateSelectDialog::Ins->confirmBtn->Click());
    auto request = LastRequest<Veltara::C2G_WorkShopChangeDecorate>();
    EXPECT_EQ(request.scenepartid(), 2);
    EXPECT_EQ(request.decorateid(), 80004);
    Seconds(0.5);
    EXPECT_TRUE(Shown(DecorateSelectDialog::Ins)) << "open until the reply";

    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_WorkShopChangeDecorate>("scenePartId: 2 decorateId: 80004")));
    Seconds(0.7);
    EXPECT_FALSE(Shown(DecorateSelectDialog::Ins));
    ASSERT_TRUE(Shown(WorkshopDecorateDialog::Ins)) << "closing the choice reopens the list";
    // The first three lines come from the choice closing, the last from the list opening again.
    // There is no 123 line, because the scene already shows the confirmed decoration and nothing
    // has to be put back.
    EXPECT_EQ(Events(), (Lines{"124:", "125:2,true", "126:true", "126:false"}));
    EXPECT_FALSE(WindowShown()) << "hidden while the reopened list shows";
    // Rebuilt from the player state: area 2 now stands with 80004, and nothing is new there.
    EXPECT_EQ(WorkshopDecorateDialog::Ins->WorkshopDecoArr[0].decorateId, 80004);
    EXPECT_FALSE(On(AreaCell(1)->tip));

    // Exit reports the seen mark once and waits for the answer.
    ASSERT_TRUE(WorkshopDecorateDialog::Ins->exitBtn->Click());
    auto report = LastRequest<Veltara::C2G_HandbookDelNew>();
    EXPECT_EQ(std::vector<int>(report.delnewitems().begin(), report.delnewitems().end()), (std::vector<int>{80004}));
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 1u);
    // The seen ids are dropped when the report is sent, not when it is answered, so another exit
    // would have nothing left to report.
    EXPECT_FALSE(LobbyController::Ins->DelNew.has_value());
    Seconds(0.5);
    // Half a second without an answer leaves the list open: it is the reply that closes it.
    EXPECT_TRUE(Shown(WorkshopDecorateDialog::Ins));

    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_HandbookDelNew>("delNewItems: 80004")));
    Seconds(0.5);
    EXPECT_FALSE(Shown(WorkshopDecorateDialog::Ins));
    // The new flag in the player state goes with the reply, not with the tap or the report.
    EXPECT_FALSE(EntryNew(80004));
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(Events().back(), "126:true");
    // Other errors are allowed here; only a line that names a decoration part fails the test.
    for (const std::string& line : Errors()) EXPECT_EQ(line.find("Decorate"), std::string::npos) << line;
}

TEST_F(DecorateTest, AnUnheldDecorationIsLockedAndCannotBeChosen) {
    OpenList();
    OpenArea(3);  // area 3: 80006 standing, 80005 not held
    DecorateShowItem* locked = DecoCell(1);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->state, DecorateShowItem::NotHave);
    EXPECT_TRUE(On(locked->lockFlag));
    EXPECT_FALSE(On(locked->inSceneFlag));
    EXPECT_EQ(locked->iconInLock->sprite, "sprite/common/item/small/80005");
    Events().clear();
    locked->clicker->Click();
    // The selection stays at position 2, where the standing 80006 is. The refused tap neither
    // moves it nor previews anything in the scene.
    EXPECT_EQ(DecorateSelectDialog::Ins->curSelIdx, 2);
    EXPECT_TRUE(Events().empty());
}

TEST_F(DecorateTest, ConfirmingTheStandingOneOrCancellingSendsNothingAndRestoresTheScene) {
    OpenList();
    OpenArea(2);  // area 1: 80001 standing, 80002 held
    Events().clear();
    ASSERT_TRUE(DecorateSelectDialog::Ins->confirmBtn->Click());
    Seconds(0.7);
    EXPECT_EQ(SentOf(Opcode::C2G_WorkShopChangeDecorate), 0u);
    EXPECT_FALSE(Shown(DecorateSelectDialog::Ins));
    // Nothing was previewed, so the scene gets no 123 line. The camera, the area's twinkle and the
    // names are still put back, and then the list opens again.
    EXPECT_EQ(Events(), (Lines{"124:", "125:1,true", "126:true", "126:false"}));

    // The list came back after the first choice closed, so the same area can be tapped again.
    OpenArea(2);
    ASSERT_TRUE(DecoCell(2)->clicker->Click());
    Events().clear();
    ASSERT_TRUE(DecorateSelectDialog::Ins->cancelBtn->Click());
    Seconds(0.7);
    EXPECT_EQ(SentOf(Opcode::C2G_WorkShopChangeDecorate), 0u);
    // Here 80002 had been previewed, so cancelling first puts 80001 back in area 1. The rest is
    // the same as after a confirm without a change.
    EXPECT_EQ(Events(), (Lines{"123:1,80001", "124:", "125:1,true", "126:true", "126:false"}));
    EXPECT_EQ(GameData::Player->WorkshopDecorates->at(1), 80001) << "a preview changes only the scene";
}

TEST_F(DecorateTest, TheChoiceDimmerIsUnseenAndTakesNoTap) {
    OpenList();
    OpenArea(1);
    Seconds(0.5);  // the dimmer's fade is longer than the dialog's clip
    DialogBg::BgItem* bg = nullptr;
    // Several dimmers may be in the array, and entries may be null. The right one is chained to
    // this dialog and is in the open state.
    for (const auto& item : DialogBg::Ins->BgArr)
        if (item && item->ChainDialog == DecorateSelectDialog::Ins && item->bgSate == DialogBg::BgItem::Open) bg = item.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->bgImg->color.a, 0);
    // The dimmer is transparent but still has a block that can be clicked. The wait gives a close
    // time to show if the tap caused one.
    bg->block->Click();
    Seconds(0.5);
    EXPECT_TRUE(Shown(DecorateSelectDialog::Ins));
}

TEST_F(DecorateTest, LeavingWithoutSeenMarksClosesAtOnceAndAFailedReportLetsTheNextExitClose) {
    OpenList();
    // No mark was seen, so there is nothing to report, and the list closes without waiting for a
    // reply.
    ASSERT_TRUE(WorkshopDecorateDialog::Ins->exitBtn->Click());
    Seconds(0.5);
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 0u);
    EXPECT_FALSE(Shown(WorkshopDecorateDialog::Ins));
    EXPECT_TRUE(WindowShown());

    // A report the server refuses: the list stays, the next exit closes, the mark stays in the player state.
    UIManager::Ins->OpenDialog("WorkshopDecorate");
    Seconds(0.5);
    // The mark is added straight to the controller, which spares the way through the choice
    // dialog.
    LobbyController::Ins->AddDelNew(80004);
    ASSERT_TRUE(WorkshopDecorateDialog::Ins->exitBtn->Click());
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 1u);
    Deliver(Parse<Veltara::G2C_HandbookDelNew>("error { code: 2 } delNewItems: 80004"));
    Seconds(0.5);
    EXPECT_TRUE(Shown(WorkshopDecorateDialog::Ins));
    EXPECT_TRUE(EntryNew(80004));
    // The refused report has already used up the seen ids. This exit therefore sends nothing, the
    // total stays at 1, and the list closes as it does without marks.
    ASSERT_TRUE(WorkshopDecorateDialog::Ins->exitBtn->Click());
    Seconds(0.5);
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 1u);
    EXPECT_FALSE(Shown(WorkshopDecorateDialog::Ins));
}

TEST_F(DecorateTest, ASeenMarksReplyAfterTheListClosedStillClearsTheMarks) {
    OpenList();
    LobbyController::Ins->AddDelNew(80004);
    ASSERT_TRUE(WorkshopDecorateDialog::Ins->exitBtn->Click());
    // The list is closed between the report and its answer, so the reply arrives with no list
    // open.
    UIManager::Ins->CloseDialog("WorkshopDecorate");  // gone before the answer
    Seconds(0.5);
    ASSERT_FALSE(Shown(WorkshopDecorateDialog::Ins));
    ASSERT_TRUE(EntryNew(80004));
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_HandbookDelNew>("delNewItems: 80004")));
    // The entry was still new just before the delivery, so it is the reply that cleared it,
    // without the dialog's help.
    EXPECT_FALSE(EntryNew(80004));
    EXPECT_TRUE(WindowShown());
}

TEST_F(DecorateTest, AStandingDecorationTheAreaDoesNotOfferIsNamedAndNothingIsSelected) {
    // Area 1 is the single area here, so it takes position 1, unlike in the default data.
    OpenList(DecorEnter("workshopDecorates { key: 1 value: 89999 }"));
    OpenArea(1);
    EXPECT_FALSE(DecorateSelectDialog::Ins->curSelIdx.has_value());
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error,
                        "DecorateSelectDialog.OnPreOpen: the standing decoration is not offered in area 1 decorateId 89999"));
    ASSERT_NE(DecoCell(2), nullptr);
    // The held 80002 is an ordinary, choosable cell: the unknown standing id marks no other
    // decoration as standing.
    EXPECT_EQ(DecoCell(2)->state, DecorateShowItem::Normal);
    // Nothing chosen: confirm is cancel.
    ASSERT_TRUE(DecorateSelectDialog::Ins->confirmBtn->Click());
    Seconds(0.7);
    EXPECT_EQ(SentOf(Opcode::C2G_WorkShopChangeDecorate), 0u);
    EXPECT_FALSE(Shown(DecorateSelectDialog::Ins));
}

TEST_F(DecorateTest, AListReopenedDuringItsCloseHoldsOneReplyListenerAndAnswersOnce) {
    // A message id without a listener may have no list at all, which counts as zero.
    auto listeners = [] {
        const auto* list = MessageMgr::ListOf(Enum::OpcodeNumber(Opcode::G2C_HandbookDelNew));
        return list ? list->size() : 0u;
    };
    OpenList();
    EXPECT_EQ(listeners(), 1u);
    UIManager::Ins->CloseDialog("WorkshopDecorate");
    // Three frames are too few for the close to end, so the list is opened again while it is still
    // closing.
    Frames(3);
    UIManager::Ins->OpenDialog("WorkshopDecorate");
    Seconds(0.7);
    ASSERT_TRUE(Shown(WorkshopDecorateDialog::Ins));
    // A second listener here would mean that the interrupted close had left its own behind, and
    // one reply would then be handled twice.
    EXPECT_EQ(listeners(), 1u);
    LobbyController::Ins->AddDelNew(80004);
    ASSERT_TRUE(WorkshopDecorateDialog::Ins->exitBtn->Click());
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_HandbookDelNew>("delNewItems: 80004")));
    Seconds(0.5);
    EXPECT_FALSE(Shown(WorkshopDecorateDialog::Ins));
    EXPECT_FALSE(EntryNew(80004));
    // The finished close takes the last listener away.
    EXPECT_EQ(listeners(), 0u);
}

}  // namespace
}  // namespace layer::lobbytest
