// The cultivation controller, its scene and window: pages, modes, the
// replies and what holds after the scene is left.
#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Veltara/RayCastTool.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/PottingFixture.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;

// These tests drive the cultivation controller as play does, through taps, presses and replies
// handed to it, then compare the player's groove table, the scene's pots and the main view.
// EnterPotting comes first in each test, since the controller, scene and view singletons are read
// right after it. Its number is the last unlocked place, counted through pages of six. Delayed
// work runs only while Frames advances time, so a check placed before or after Frames sees a
// different state.
class PottingControllerTest : public PottingFixture {};

// Builds the page label the view is expected to show, with the current page enlarged and yellow
// and the number of unlocked pages left plain.
std::string Label(int page, int max) {
    return "<size=+18><color=yellow>" + std::to_string(page) + "</color></size>/" + std::to_string(max);
}

TEST_F(PottingControllerTest, PagesSwitchOnlyWithinTheUnlockedOnesAndOnlyTheShownPageIsBuilt) {
    // Seven places fill page 1 and open one groove of page 2, so two of the three pages can be
    // shown.
    EnterPotting(7);
    ASSERT_NE(C::Ins, nullptr);
    ASSERT_EQ(C::Ins->tabPosArr.size(), 3u);
    EXPECT_NEAR(C::Ins->tabPosArr[0], -10.8, 1e-9);
    EXPECT_NEAR(C::Ins->tabPosArr[1], 0, 1e-9);
    EXPECT_NEAR(C::Ins->tabPosArr[2], 10.8, 1e-9);
    EXPECT_EQ(C::Ins->CurTabIdx, 1);
    EXPECT_EQ(C::Ins->Mode, C::Normal);
    EXPECT_EQ(PottingMainView::Ins->TabLabel->text, Label(1, 2));
    EXPECT_DOUBLE_EQ(DefaultSceneObjectInfo::MainCam->localPosition.x, -10.8);
    struct Case {
        int page, code, shown;
    };
    // The cases run in order, each from the page the last one left. Page 3 is locked and gives 1,
    // page 0 gives -1, and page 1 gives -100 because it is already shown. The final move back to
    // page 1 succeeds only because page 2 was shown just before.
    for (const Case& c : std::vector<Case>{{3, 1, 1}, {0, -1, 1}, {1, -100, 1}, {2, 0, 2}, {1, 0, 1}}) {
        EXPECT_EQ(C::Ins->SwitchTab(c.page), c.code) << c.page;
        EXPECT_EQ(C::Ins->CurTabIdx, c.shown) << c.page;
        // Checked after refusals as well: a refused switch must keep the shown page's six pots,
        // and a successful one must drop the old page's pots.
        ASSERT_EQ(PottingScene::Ins->CultivatePotArr.size(), 1u) << c.page;
        EXPECT_EQ(PottingScene::Ins->CultivatePotArr.begin()->first, c.shown);
        EXPECT_EQ(PottingScene::Ins->CultivatePotArr.begin()->second.size(), 6u);
    }
    ASSERT_TRUE(C::Ins->SwitchTab(2) == 0);
    // The camera rests on the page's entry in tabPosArr, so page 2 puts it at 0.
    EXPECT_DOUBLE_EQ(DefaultSceneObjectInfo::MainCam->localPosition.x, 0);
    EXPECT_EQ(PottingMainView::Ins->TabLabel->text, Label(2, 2));
    // Page 2 index 1 is place 6 + 1 = 7, the last unlocked one, so it is empty. Index 2 is place 8
    // and stays blocked.
    EXPECT_EQ(Pot(2, 1)->PotMode, CultivatePot::Empty);
    EXPECT_EQ(Pot(2, 2)->PotMode, CultivatePot::Block);
    // The message is built only when the check fails, so the first error is never read from an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(PottingControllerTest, TheAddPageButtonShowsOnlyOnAFullLastPageInPlayMode) {
    struct Case {
        int last;
        std::optional<int> page;
        int mode;
        bool can;
    };
    EnterPotting(6);
    // The answer is true only when the last place equals the page times six, a further page exists
    // and the mode is Normal. Place 12 passes for page 2 (2 x 6) but not for page 1, and place 18
    // fails because there is no fourth page. Without a page the result is the one for page 1,
    // which is shown.
    for (const Case& c : std::vector<Case>{{6, std::nullopt, C::Normal, true},
                                           {6, 1, C::GrooveEditChoose, false},
                                           {5, 1, C::Normal, false},
                                           {12, 2, C::Normal, true},
                                           {12, 1, C::Normal, false},
                                           {18, 3, C::Normal, false}}) {
        GameData::Player->LastUnlockIdx = c.last;
        // The mode is assigned directly, so the function is tested on its inputs alone, without
        // the broadcast that SetMode makes.
        C::Ins->Mode = c.mode;
        EXPECT_EQ(C::Ins->TabCanUnLock(c.page), c.can) << c.last << " page " << c.page.value_or(0) << " mode " << c.mode;
    }
    // The table ended at 18, so the full first page is set up again before SetMode refreshes the
    // button.
    GameData::Player->LastUnlockIdx = 6;
    C::Ins->SetMode(C::Normal);
    EXPECT_TRUE(PottingMainView::Ins->tran_addTabBtn->activeSelf());
    C::Ins->SetMode(C::GrooveEditChoose);
    EXPECT_FALSE(PottingMainView::Ins->tran_addTabBtn->activeSelf());
    EXPECT_TRUE(PottingMainView::Ins->tran_barrier->activeSelf());
    EXPECT_FALSE(PottingMainView::Ins->tran_backBtn->activeSelf());
}

// The next groove in place order asks 1017 with its price; the reply clears its vines.
TEST_F(PottingControllerTest, ALockedGrooveUnlocksInPlaceOrderThroughTheChoiceAndTheReply) {
    // Places 5 and 6 are locked, and only place 5 directly follows the last unlocked one.
    EnterPotting(4);
    Pot(1, 6)->GetClick(false);  // two places on: nothing
    EXPECT_TRUE(UIMessageChoose::Ins == nullptr || UIMessageChoose::Ins->ViewState != BaseView::Show);
    Pot(1, 5)->GetClick(true);  // a long press on a blocked groove is a tap
    ASSERT_NE(UIMessageChoose::Ins, nullptr);
    EXPECT_EQ(UIMessageChoose::Ins->tipText->text, "Unlock this slot for 500 gold?");
    Frames(20);
    ASSERT_TRUE(UIMessageChoose::Ins->confirmBtn->Click());
    auto req = LastRequest<Veltara::C2G_CultureUnlockGroove>();
    EXPECT_EQ(req.page(), 1);
    EXPECT_EQ(req.index(), 5);

    auto reply = Parse<Veltara::G2C_CultureUnlockGroove>("page: 1 index: 5 lastUnlockIdx: 5 grooveData { cfgId: 5 unlock: true }");
    ASSERT_TRUE(Deliver(reply));
    EXPECT_EQ(GameData::Player->LastUnlockIdx, 5);
    // The groove counts as empty as soon as the reply is handled, while the vines stay visible for
    // their clip.
    EXPECT_EQ(Pot(1, 5)->PotMode, CultivatePot::Empty);
    EXPECT_TRUE(Pot(1, 5)->aniBlock->activeSelf());
    EXPECT_EQ(Pot(1, 5)->aniBlockAnimator->played, (std::vector<std::string>{"pot_tengman_qingli"}));
    EXPECT_EQ(Effects().back(), "sounds/clean.mp3");
    // At 60 frames a second this is about 1.017 s.
    Frames(61);
    EXPECT_FALSE(Pot(1, 5)->aniBlock->activeSelf()) << "hidden at the clip's end";
}

// Unlocking the next page's first groove moves to that page before the clip plays.
TEST_F(PottingControllerTest, TheAddPageUnlockMovesToTheNewPage) {
    // Page 1 is full, so the button asks for place 7, which is page 2 index 1.
    EnterPotting(6);
    ASSERT_TRUE(Click("Canvas/LayoutView/xiangting_MainView/tran_addTabBtn/addTabBtn"));
    Frames(20);
    ASSERT_TRUE(UIMessageChoose::Ins->confirmBtn->Click());
    auto req = LastRequest<Veltara::C2G_CultureUnlockGroove>();
    EXPECT_EQ(req.page(), 2);
    EXPECT_EQ(req.index(), 1);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureUnlockGroove>(
        "page: 2 index: 1 lastUnlockIdx: 7 grooveData { cfgId: 7 unlock: true }")));
    EXPECT_EQ(C::Ins->CurTabIdx, 2);
    EXPECT_EQ(PottingMainView::Ins->TabLabel->text, Label(2, 2));
    // Only the shown page has pots, so the switch has to come first: before it there is no pot at
    // page 2 to play the clip on.
    EXPECT_FALSE(PottingScene::Ins->CultivatePotArr.contains(1));
    EXPECT_EQ(Pot(2, 1)->aniBlockAnimator->played, (std::vector<std::string>{"pot_tengman_qingli"}));
}

TEST_F(PottingControllerTest, TheAddPageTipNamesWhatIsMissingAndSendsNothing) {
    EnterPotting(12);  // page 3's task 7 is not done
    // Twelve places fill page 2, and the add button belongs to the last full page.
    C::Ins->SwitchTab(2);
    // Counted just before the tap, so the later comparison covers only what the tap itself sent.
    const auto before = Pyrell::LoginHelper::SentMessages().size();
    ASSERT_TRUE(Click("Canvas/LayoutView/xiangting_MainView/tran_addTabBtn/addTabBtn"));
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "Complete task 3. The Mountain Pass") << "condition 104 for task 7";
    EXPECT_EQ(Effects().back(), "sounds/error.wav");
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages().size(), before);
}

// Bad replies: refused with a record; the table and the scene stay whole.
TEST_F(PottingControllerTest, RepliesOutsideTheGrooveTableAreRefused) {
    EnterPotting(6);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureUnlockGroove>(
        "page: 4 index: 1 lastUnlockIdx: 19 grooveData { cfgId: 19 unlock: true }")));
    // Place 19 lies past the 18 places of three pages, so the held value stays at 6. The groove
    // position and the last place are checked separately, which is why one reply leaves two
    // records.
    EXPECT_EQ(GameData::Player->LastUnlockIdx, 6);
    EXPECT_FALSE(GameData::Player->CultureGrooveTable.contains(4));
    EXPECT_EQ(Errors(), (Lines{"PottingController.CultureUnlockGrooveCallback: groove outside the table, page 4 index 1",
                               "PottingController.CultureUnlockGrooveCallback: lastUnlockIdx outside the table, held: 19"}));
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureOver>("page: 1 index: 7")));
    EXPECT_EQ(Errors(), (Lines{"PottingController.CultureOverCallback: groove outside the table, page 1 index 7"}));
    EXPECT_EQ(C::Ins->CurMaxPage(), 1);
}

TEST_F(PottingControllerTest, ModesAreBroadcastEvenWhenUnchangedAndTheFocusNeedsAPot) {
    EnterPotting(6, {{1, "cfgId: 30101"}});
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    EXPECT_EQ(PottingScene::Ins->FocusPotTab, 1);
    EXPECT_TRUE(PottingScene::Ins->blackBg->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(PottingScene::Ins->blackBg->gameObject()->transform()->localPosition.z, PottingScene::BG_SCENE_DIS);
    // The same mode again reaches the pots (here: tinted vines of a locked groove redone).
    Pot(1, 2)->CanHarvest = true;
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    EXPECT_FALSE(Pot(1, 2)->CanHarvest);

    // Kept before any focus, so the refused focus below can be shown to leave the camera where it
    // was.
    const double camY = DefaultSceneObjectInfo::MainCam->localPosition.y;
    C::Ins->SetMode(C::GrooveFoucus, {1, 2});  // an empty groove has a pot object: allowed
    // Back to Normal first, so the mode check after the refusal proves that nothing was half
    // changed.
    C::Ins->SetMode(C::Normal);
    log.Clear();
    C::Ins->SetMode(C::GrooveFoucus, {2, 1});  // page 2 is not built
    EXPECT_EQ(Errors(), (Lines{"PottingController.SetMode: no pot to focus at page 2 index 1"}));
    EXPECT_EQ(C::Ins->Mode, C::Normal);
    EXPECT_DOUBLE_EQ(DefaultSceneObjectInfo::MainCam->localPosition.y, camY);

    C::Ins->SetMode(C::GrooveFoucus, {1, 1, true});
    // Focus lifts the pot to half a unit off the mask's depth and puts the camera 4 below it. The
    // third value of the target turns on harvesting.
    EXPECT_DOUBLE_EQ(Pot(1, 1)->transform->localPosition.z, PottingScene::BG_MASK_DIS - 0.5);
    EXPECT_DOUBLE_EQ(DefaultSceneObjectInfo::MainCam->localPosition.y, Pot(1, 1)->transform->position().y - 4);
    EXPECT_TRUE(Pot(1, 1)->CanHarvest);
    EXPECT_FALSE(PottingMainView::Ins->nextTab->gameObject()->activeSelf());
    // Leaving the focus must undo all of it: camera height, pot depth and the remembered page.
    C::Ins->SetMode(C::Normal);
    EXPECT_DOUBLE_EQ(DefaultSceneObjectInfo::MainCam->localPosition.y, 0);
    EXPECT_DOUBLE_EQ(Pot(1, 1)->transform->localPosition.z, 0);
    EXPECT_EQ(PottingScene::Ins->FocusPotTab, std::nullopt);
}

// A long press of 0.3 s on a pot enters editing; the tap that ends it is ignored.
TEST_F(PottingControllerTest, ALongPressOnAPotEntersEditingAndItsReleaseIsNoTap) {
    EnterPotting(6, {{1, "cfgId: 30101"}});
    auto& input = Veltara::InputManager::Instance();
    Veltara::RayCastTool::SetPointerHit(Pot(1, 1)->sceneObject.get());
    input.PointerDown();
    Frames(17);  // 0.283 s
    EXPECT_EQ(C::Ins->Mode, C::Normal);
    // Nineteen frames make 0.317 s, just past the 0.3 s limit.
    Frames(2);
    EXPECT_EQ(C::Ins->Mode, C::GrooveEdit);
    EXPECT_EQ(PottingScene::Ins->FocusPotPos, 1);
    input.PointerUp();  // a click on the pot, ignored after the press
    EXPECT_EQ(C::Ins->Mode, C::GrooveEdit);
    // In edit mode a long press does nothing; a tap on the focus pot leaves the choice.
    PottingScene::Ins->pressTime = 0;
    PottingScene::Ins->OnMouseClick(Pot(1, 1)->sceneObject.get());
    EXPECT_EQ(C::Ins->Mode, C::GrooveEditChoose);
    PottingScene::Ins->OnMouseClick(PottingScene::Ins->blackBg->gameObject());
    EXPECT_EQ(C::Ins->Mode, C::GrooveEditChoose) << "the dark background in choosing does nothing";
}

// Later classes are reached through their seams, each absence recorded once a visit.
TEST_F(PottingControllerTest, ATapOnAPotWithoutAnElfAsksForThePickerModeByName) {
    EnterPotting(6, {{1, "cfgId: 30101"}});
    Pot(1, 1)->GetClick(false);
    ASSERT_NE(CultivateElfSelHandler::Current(), nullptr) << "the picker opens in cultivation mode";
    EXPECT_EQ(C::Ins->Mode, C::GrooveFoucus);
    log.Clear();
    ToScene("LobbyController");
    ToScene("PottingController");
    Frames(1);
    // The overlays' layer, reached by its class name, opens again on the new visit.
    ASSERT_NE(FindPotsUIView(), nullptr);
    EXPECT_EQ(dynamic_cast<BaseView*>(FindPotsUIView())->ViewState, BaseView::Show);
}

// The remove reply's redraw waits for the pot's clip and dies with the scene.
TEST_F(PottingControllerTest, TheRemoveRedrawWaitsForTheClipAndNeverRunsOnAGoneScene) {
    EnterPotting(6, {{1, "cfgId: 30101"}});
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    // The scene's own removal, sent while editing the pot.
    MessageMgr::Send(Enum::Opcode::C2G_CultureRemovePot, Parse<Veltara::C2G_CultureRemovePot>("page: 1 index: 1"),
                     C::SceneSender(C::PotTarget(1, 1)));
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureRemovePot>("page: 1 index: 1 grooveData { cfgId: 1 unlock: true }")));
    // The reply has been handled but the redraw is still waiting, so the edit mode holds until the
    // next frame.
    EXPECT_EQ(C::Ins->Mode, C::GrooveEdit);
    Frames(1);
    EXPECT_EQ(Pot(1, 1)->aniCom->played, (std::vector<std::string>{"guizichaixie"})) << "copied before the redraw";
    // The reply's groove no longer has a pot, so the clip's picture must be taken from the old one
    // before the redraw empties it.
    EXPECT_EQ(Pot(1, 1)->aniPotImg->sprite, "sprite/culture/pot/30101");
    EXPECT_EQ(C::Ins->Mode, C::GrooveEditChoose);
    EXPECT_EQ(Pot(1, 1)->PotMode, CultivatePot::Empty);

    // Left during the delay: nothing runs later.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureSwapPot>(
        "pageA: 1 indexA: 1 grooveDataA { cfgId: 1 unlock: true pot { cfgId: 30101 } } pageB: 1 indexB: 2 grooveDataB { cfgId: 2 unlock: true }")));
    // Leaves before a single frame has passed, while the swap's redraw is still pending. Five
    // frames are then more than the one the removal's redraw needed above.
    ToScene("LobbyController");
    Frames(5);
    EXPECT_EQ(C::Ins, nullptr);
    EXPECT_EQ(PottingScene::Ins, nullptr);
    // Only records naming Potting count here, so messages from elsewhere do not fail the test.
    for (const std::string& e : Errors()) EXPECT_EQ(e.find("Potting"), std::string::npos) << e;
}

// After the scene is left the late handlers keep what the server reports.
TEST_F(PottingControllerTest, RepliesAfterLeavingStillChangeThePlayerState) {
    EnterPotting(6);
    ToScene("LobbyController");
    // Cleared after the scene change, so the last check covers only the late replies.
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureUnlockGroove>(
        "page: 2 index: 1 lastUnlockIdx: 7 grooveData { cfgId: 7 unlock: true } "
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 700 } } } }")));
    EXPECT_EQ(GameData::Player->LastUnlockIdx, 7);
    EXPECT_TRUE(GameData::Player->CultureGrooveTable[2][1]->Unlock);
    // Together with the next line this pins the amount to exactly 700: enough for 700, too little
    // for 701.
    EXPECT_TRUE(GameData::Player->EnoughItem(500, 700));
    EXPECT_FALSE(GameData::Player->EnoughItem(500, 701)) << "the change block applied";
    // Builds on the reply before it, which unlocked page 2 index 1. The put data is then looked up
    // by 30101, the first id of its range.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CulturePutPot>(
        "page: 2 index: 1 grooveData { cfgId: 7 unlock: true pot { cfgId: 30101 } } "
        "potPutData { curPutNum: 2 begainId: 30101 endId: 30103 }")));
    ASSERT_NE(GameData::Player->CultureGrooveTable[2][1]->CulturePot, nullptr);
    ASSERT_NE(GameData::Player->GetPotPutInfo(30101), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

}  // namespace
}  // namespace layer::pottingtest
