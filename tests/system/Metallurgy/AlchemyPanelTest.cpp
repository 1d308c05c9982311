// The alchemy panel (the selected formula, the board of lacking materials
// with its width fit, listening only while shown) and the formula selection
// dialog (counts, highlight, detail rows, confirm, close).
#include <gtest/gtest.h>

#include "client/alchemy.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/Item/FormulaDetail.h"
#include "system/Metallurgy/Item/FormulaItem.h"
#include "system/Metallurgy/Item/MetMaterialNumItem.h"
#include "system/Metallurgy/MetallurgyFixture.h"
#include "system/Metallurgy/Panel/MetallurgyModeAlchemy.h"

namespace layer::metallurgytest {
namespace {

// 60001 in use with recipe 11 (10001 x3, 10002 x1, 10005 x6, perfect);
// 60002 known (recipe 21: 10013 x2, 20004 x7); 60004 known (recipe 41: 10005 x4).
std::string Formulas() {
    // Text-format data; the closing newline lets the pieces of an enter text be joined with +. The
    // materials of 60002 are written with 20004 before 10013 on purpose: the detail rows are
    // expected with 10013 first, so their order comes from the item id and not from this text.
    return "formulas { formulasMap { key: 60001 value { proficiency: 300 highest: 2 useRefiningUID: 11"
           " refinings { key: 11 value { stage: 4 materials { key: 10001 value: 3 } materials { key: 10002 value: 1 }"
           " materials { key: 10005 value: 6 } } } } }"
           " formulasMap { key: 60002 value { useRefiningUID: 21 refinings { key: 21 value { stage: 2"
           " materials { key: 20004 value: 7 } materials { key: 10013 value: 2 } } } } }"
           " formulasMap { key: 60004 value { useRefiningUID: 41 refinings { key: 41 value { stage: 1"
           " materials { key: 10005 value: 4 } } } } } }\n"
           "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n";
}
// 10005 x3 only: 10001, 10002 and 10005 lack for 60001.
std::string Held() {
    // 10001 and 10002 are left out rather than given as 0, so the board must count an absent item
    // as none held: "0/3" and "0/1" beside "3/6" for 10005.
    return "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } itemsMap { key: 10005 value { cfgId: 10005 num: 3 } }"
           " itemsMap { key: 10013 value { cfgId: 10013 num: 2 } } }\n";
}

// The helpers look the panel, rows and dialog up at every call instead of keeping pointers,
// because a refresh replaces rows and a scene change takes the panel away.
class AlchemyPanelTest : public MetallurgyFixture {
protected:
    void Open() { OpenAlchemy(Books() + Elves() + Formulas() + Held()); }
    // Dereferences at once, so the window must be open and its alchemy panel bound; it cannot be
    // used after leaving the scene.
    static MetallurgyModeAlchemy& A() { return *Tavu::BoundOn<MetallurgyModeAlchemy>(W().script_mode_alchemy.get()); }
    static std::vector<MetMaterialNumItem*> Rows() {
        std::vector<MetMaterialNumItem*> out;
        // Rows of an earlier refresh may still hang under the parent once destroyed; counting them
        // would make an emptied board look filled.
        for (const auto& child : A().materialsLack->gameObject()->children())
            if (!child->destroyed()) out.push_back(Tavu::BoundOn<MetMaterialNumItem>(child.get()));
        return out;
    }
    static std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        // A live child without a row script gives "?", so the comparison fails with a readable
        // text instead of crashing on null.
        for (MetMaterialNumItem* row : Rows()) out.push_back(row ? row->numLabel->text : "?");
        return out;
    }
    static FormulaSelectDialog& D() { return *FormulaSelectDialog::Ins; }
    // Positions count from 1 as SelectedFormulaIdx does, the scroll's cells from 0: position 3 is
    // cell 2. The result is null if the shown cell is no FormulaItem.
    static FormulaItem* GridCell(int position) { return dynamic_cast<FormulaItem*>(D().scroll->ShownCell(position - 1)); }
    // Waits out the opening clip, since taps during it are ignored. A failed ASSERT here leaves
    // this helper alone; the calling test runs on.
    void OpenSelection() {
        ASSERT_TRUE(A().formulaBtn->Click());
        Seconds(0.5);
        ASSERT_NE(FormulaSelectDialog::Ins, nullptr);
        ASSERT_EQ(D().ViewState, BaseView::Show);
    }
    // Sets exactly the counts of recipe 11 (3, 1 and 6), so nothing lacks for 60001 afterwards.
    // Each num is the new total held and not an addition: 10005 goes from 3 to 6.
    static void GiveAll() {
        Change("itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 3 } } itemsMap { key: 10002 value { cfgId: 10002 num: 1 } }"
               " itemsMap { key: 10005 value { cfgId: 10005 num: 6 } } }");
    }
};

TEST_F(AlchemyPanelTest, TheBoardListsEachLackingMaterialAndIsFittedToTheWiderOfLabelAndRows) {
    Open();
    EXPECT_EQ(A().formulaItem->IDLabel->text, "NO.1");
    EXPECT_TRUE(A().formulaItem->rt_mark->activeSelf());
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0/3", "0/1", "3/6"})) << "held/required in ascending item id";
    EXPECT_EQ(Rows()[0]->icon->sprite, "sprite/common/item/icon/10001.png");
    EXPECT_EQ(Rows()[2]->CfgID, 10005);
    EXPECT_EQ(A().matLackBoard->alpha, 1);
    EXPECT_FALSE(S().metBtn->activeSelf()) << "the cauldron waits while materials lack";
    // Three rows of 120 with 20 between are wider than the 300 of the label.
    EXPECT_EQ(A().materialsLack->sizeDelta.x, 400);
    // The board is the wider of label and rows plus 80: max(300, 400) + 80 = 480 here, while a
    // single row of 120 leaves the label to decide, 300 + 80 = 380.
    EXPECT_EQ(A().matLackBoardRec->sizeDelta.x, 400 + 80);

    // Where to get a row's material.
    ASSERT_TRUE(Rows()[1]->btn_access->Click());
    Seconds(0.5);
    ASSERT_NE(UIItemAccessDialog::Ins, nullptr);
    // The second row belongs to 10002, so the dialog must have received the id of the tapped row
    // and not that of the first one.
    EXPECT_EQ(UIItemAccessDialog::Ins->CfgID, 10002);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(AlchemyPanelTest, TheWidthFitWaitsForTheRowsAndGoesWithThePanel) {
    Open();
    GiveAll();
    // Taking back 10002 alone leaves one lacking material, hence one row that is narrower than the
    // label.
    Change("itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 0 } } }");
    // An impossible width is planted, so that the later checks can tell a fit that ran from one
    // that is still pending.
    A().matLackBoardRec->sizeDelta.x = 1;
    A().FormulaPannelRefresh();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0/1"}));
    // The fit is delayed by time, not by frames: one frame of the test clock falls short of 0.02 s
    // and the second one reaches it.
    Frames(1);
    EXPECT_EQ(A().matLackBoardRec->sizeDelta.x, 1) << "not before 0.02 s";
    Frames(1);
    EXPECT_EQ(A().matLackBoardRec->sizeDelta.x, 300 + 80) << "the label is wider than one row";

    // Starts another fit and leaves the scene before it is due. The one second waited afterwards
    // is far beyond the delay, so a fit that outlived the panel would have run by then.
    A().FormulaPannelRefresh();
    // The reference is kept from before the jump because A() cannot find the panel afterwards; it
    // tests false once its object is destroyed.
    Tavu::Ref<Tavu::Transform> board = A().matLackBoardRec;
    board->sizeDelta.x = 1;
    JumpController::JumpToController(Enum::Jump::Controller::Lobby);
    Seconds(1);
    EXPECT_FALSE(board) << "the panel went with the scene, its pending fit with it";
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(AlchemyPanelTest, ThePanelListensOnlyWhileShownAndCatchesUpWhenShownAgain) {
    Open();
    ASSERT_EQ(Rows().size(), 3u);
    // Switching to refining hides the alchemy panel without destroying it, so its rows can still
    // be counted while it is hidden.
    ASSERT_TRUE(W().btn_refining->Click());
    Frames(1);
    GiveAll();
    TriggerMgr::Trigger(Enum::TriggerMgr::AlchemyFormulaChange);
    // By now nothing lacks, so a panel that had heard the event would show no rows; the three old
    // ones prove that it did not refresh.
    EXPECT_EQ(Rows().size(), 3u) << "hidden: the change is not heard";

    ASSERT_TRUE(W().btn_alchemy->Click());
    Frames(1);
    // No event is raised after the switch back, so the rows can have gone only because showing the
    // panel refreshes it.
    EXPECT_TRUE(Rows().empty()) << "shown again: refreshed";
    EXPECT_EQ(A().matLackBoard->alpha, 0);
    EXPECT_TRUE(S().metBtn->activeSelf());

    // Shown, it hears the change once (it registered again, not twice).
    Change("itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 0 } } }");
    TriggerMgr::Trigger(Enum::TriggerMgr::AlchemyFormulaChange);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0/1"}));
    EXPECT_EQ(A().matLackBoard->alpha, 1);
}

TEST_F(AlchemyPanelTest, APanelFirstShownAfterTheWindowOpenedInRefiningModeListensOnceStarted) {
    std::string enter = Books() + Elves() + Formulas() + Held();
    // Without a selected formula the window opens in refining mode and the alchemy panel stays
    // hidden. The replace relies on the exact text in Formulas(): if it is not found, replace
    // throws out_of_range and the test stops here.
    enter.replace(enter.find(" selectedFormulaID: 60001"), std::string(" selectedFormulaID: 60001").size(), "");
    OpenAlchemy(enter);
    ASSERT_EQ(C().IsAlchemy, false);
    // The formula has to be selected before the mode button is tapped, as the switch to alchemy is
    // refused without one.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemySelectFormula>(
        "changeData { alchemyChange { alchemy { selectedElfKey: 1 selectedFormulaID: 60001 } } }")));
    ASSERT_TRUE(W().btn_alchemy->Click());
    // The panel is active for the first time here, and its Start needs a frame to run before rows
    // can be expected.
    Frames(2);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0/3", "0/1", "3/6"})) << "refreshed by its Start";
    GiveAll();
    TriggerMgr::Trigger(Enum::TriggerMgr::AlchemyFormulaChange);
    EXPECT_TRUE(Rows().empty()) << "and it hears the change while shown";
}

TEST_F(AlchemyPanelTest, WithoutASelectedFormulaTheDisplayEmptiesAndTheBoardHides) {
    Open();
    // The record comes without selectedFormulaID, which then reads as the protobuf default 0, and
    // the player is left without a selected formula.
    Change("alchemyChange { alchemy { selectedElfKey: 1 } }");
    // Drops whatever the change itself logged, so that the error checked below is the one of this
    // refresh.
    log.Clear();
    A().FormulaPannelRefresh();
    EXPECT_EQ(Errors(), Lines{"formulaInfo is nil"});
    EXPECT_TRUE(Rows().empty());
    // The board hides as it does when nothing lacks, so an alpha of 0 alone does not tell that a
    // formula is selected.
    EXPECT_EQ(A().matLackBoard->alpha, 0);
    EXPECT_FALSE(A().formulaItem->IDLabel->enabled);
}

TEST_F(AlchemyPanelTest, TheSelectionDialogCountsHighlightsAndDetailsTheSelectedFormula) {
    Open();
    ASSERT_TRUE(A().formulaBtn->Click());
    ASSERT_NE(FormulaSelectDialog::Ins, nullptr);
    // The cells are already filled while the opening clip runs; only the input has to wait.
    ASSERT_TRUE(GridCell(2) != nullptr);
    // During the open clip a cell's tap and the buttons do nothing.
    ASSERT_TRUE(D().confirmBtn->Click());
    Seconds(0.5);
    // Three formulas are known out of the five that exist; the total carries its own slash because
    // the two labels stand side by side.
    EXPECT_EQ(D().text_have->text, "3");
    EXPECT_EQ(D().text_total->text, "/5");
    EXPECT_EQ(C().SelectedFormulaIdx, 1);
    EXPECT_TRUE(GridCell(1)->chooseMask->activeSelf());
    EXPECT_FALSE(GridCell(2)->chooseMask->activeSelf());
    EXPECT_EQ(GridCell(1)->meetReq->sprite, GridCell(1)->PathReqFail);
    // The number follows the formula and not the place in the grid: 60004 is the third known
    // formula, yet reads NO.4.
    EXPECT_EQ(GridCell(3)->IDLabel->text, "NO.4");

    // The detail: the recipe in use, held/required, rows beyond it hidden.
    FormulaDetail& detail = *D().script_detail;
    // The detail has a fixed set of four rows. Recipe 11 fills three of them and the last is
    // switched off rather than destroyed.
    ASSERT_EQ(detail.materialItems.size(), 4u);
    EXPECT_EQ(detail.materialItems[2]->num->text, "3/6");
    EXPECT_EQ(detail.materialItems[2]->meetReq->sprite, detail.materialItems[2]->PathReqFail);
    EXPECT_FALSE(detail.materialItems[3]->sceneObject->activeSelf());

    // Another cell: the highlight moves, the detail follows.
    NewRequests();
    ASSERT_TRUE(GridCell(2)->frameBtn->Click());
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.back().path, "sounds/choose.mp3");
    EXPECT_EQ(C().SelectedFormulaIdx, 2);
    EXPECT_FALSE(GridCell(1)->chooseMask->activeSelf());
    EXPECT_TRUE(GridCell(2)->chooseMask->activeSelf());
    EXPECT_EQ(detail.materialItems[0]->num->text, "2/2") << "10013: exactly the required count";
    EXPECT_EQ(detail.materialItems[0]->meetReq->sprite, detail.materialItems[0]->PathReqSuc);
    // 20004 is not held at all and counts as 0. The third row, in use for 60001 a moment ago, has
    // to be hidden again for this recipe of two materials.
    EXPECT_EQ(detail.materialItems[1]->num->text, "0/7");
    EXPECT_FALSE(detail.materialItems[2]->sceneObject->activeSelf());
    EXPECT_TRUE(NewRequests().empty()) << "highlighting sends nothing";
}

TEST_F(AlchemyPanelTest, ConfirmSendsOnlyForAnotherFormulaAndTheReplyClosesTheDialogAndThePanelFollows) {
    Open();
    OpenSelection();
    NewRequests();
    // The selected formula itself: no request, the dialog closes.
    ASSERT_TRUE(D().confirmBtn->Click());
    Seconds(0.5);
    EXPECT_TRUE(NewRequests().empty());
    // Checked as not Show rather than as one certain state, since half a second may leave the
    // dialog closing or closed.
    EXPECT_NE(D().ViewState, BaseView::Show);

    OpenSelection();
    ASSERT_TRUE(GridCell(3)->frameBtn->Click());
    ASSERT_TRUE(D().confirmBtn->Click());
    EXPECT_EQ(LastRequest<Veltara::C2G_AlchemySelectFormula>().selectedformulaid(), 60004);
    ASSERT_TRUE(D().confirmBtn->Click());
    // The count takes in both confirms, the one before LastRequest was read as well. The dialog
    // stays open in between because confirming another formula waits for the server.
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemySelectFormula), 2) << "each confirm sends; the reply closes";
    EXPECT_EQ(D().ViewState, BaseView::Show);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemySelectFormula>(
        "changeData { alchemyChange { alchemy { selectedElfKey: 1 selectedFormulaID: 60004 } } }")));
    Seconds(0.5);
    EXPECT_NE(D().ViewState, BaseView::Show);
    // The panel is not refreshed by hand here. 60004 needs four of 10005 and three are held, so
    // the board shrinks from three rows to the single "3/4".
    EXPECT_EQ(A().formulaItem->IDLabel->text, "NO.4");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"3/4"}));

    // The close button and the dimmer close without a request; the selection stays.
    OpenSelection();
    // Moves the highlight to 60001 without confirming, so closing has something to discard.
    ASSERT_TRUE(GridCell(1)->frameBtn->Click());
    ASSERT_TRUE(D().closeBtn->Click());
    Seconds(0.5);
    EXPECT_NE(D().ViewState, BaseView::Show);
    OpenSelection();
    // 60004 is the third known formula, hence 3. The highlight left on position 1 by the closed
    // dialog must not survive into the next opening.
    EXPECT_EQ(C().SelectedFormulaIdx, 3) << "set again from the selected formula";
    D().OnBgClick();
    Seconds(0.5);
    EXPECT_NE(D().ViewState, BaseView::Show);
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_EQ(GameData::Player->AlchemyFormulaID, 60004);
    EXPECT_EQ(Errors(), Lines{});
}

}  // namespace
}  // namespace layer::metallurgytest
