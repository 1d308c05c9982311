// Windows one at a time, the dialog chain, its queue and its waits.
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;

class UIManagerChain : public UiFixture {};

TEST_F(UIManagerChain, OneWindowAtATime) {
    ui->OpenWindow("WindowA", ViewArgs::Of(ProbeArgs{"first"}));
    EXPECT_EQ(ui->CurWindow, WindowA::Ins);
    EXPECT_EQ(WindowA::Ins->sceneObject->Path(), "Canvas/LayoutView/winA");
    ui->OpenWindow("WindowB");
    EXPECT_EQ(Errors(), Lines{"窗口只能同时存在1个"});
    EXPECT_EQ(WindowB::Ins->ViewState, BaseView::Empty);
    ui->CloseWindow(ViewArgs::Of(ProbeArgs{"bye"}));
    EXPECT_EQ(ui->CurWindow, nullptr);
    ui->OpenWindow("WindowB");
    EXPECT_EQ(ui->CurWindow, WindowB::Ins);
    // Closed during its open: the open ends before the close starts.
    EXPECT_EQ(JournalOf("WindowA"),
              (Lines{"OnShowView:first", "OnPreOpen", "OnHideView:bye", "OnAftOpen", "OnPreClose"}));
    // While the application quits, closing the window leaves it alone.
    DefaultSceneObjectInfo::IsApplicationQuit = true;
    ui->CloseWindow();
    EXPECT_EQ(ui->CurWindow, WindowB::Ins);
    DefaultSceneObjectInfo::IsApplicationQuit = false;
}

TEST_F(UIManagerChain, CoveringCloseWaitsForTheOldCloseBeforeTheNewOpens) {
    Open("ChainA", "a");
    EXPECT_EQ(Count(), 1);
    Seconds(0.2);
    Journal().clear();
    Open("ChainB", "b");
    // B is the front at once, but opens only when A's close has ended.
    EXPECT_EQ(Chain(), (Lines{"ChainA", "ChainB"}));
    EXPECT_EQ(ui->GetCurChainDialog(), ChainB::Ins);
    EXPECT_EQ(Journal(), (Lines{"ChainA:OnHideView:none", "ChainA:OnPreClose"}));
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    EXPECT_EQ(Count(), 0);
    Frames(17);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"ChainA:OnHideView:none", "ChainA:OnPreClose", "ChainA:OnAftClose",
                                "ChainB:OnShowView:b", "ChainB:OnPreOpen"}));
    EXPECT_TRUE(Tavu::QZ::IsNull(ChainA::Ins->sceneObject));
    EXPECT_EQ(ChainB::Ins->PreViewTable, "ChainA");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
}

TEST_F(UIManagerChain, ClosingTheFrontReopensTheOneBehindWithoutArguments) {
    Open("ChainA", "a");
    Open("ChainB", "b");
    Seconds(1);
    Journal().clear();
    Close();
    EXPECT_EQ(Chain(), Lines{"ChainA"});
    Seconds(0.3);
    EXPECT_EQ(Journal(), (Lines{"ChainB:OnHideView:none", "ChainB:OnPreClose", "ChainB:OnAftClose",
                                "ChainA:OnShowView:none", "ChainA:OnPreOpen"}));
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
}

TEST_F(UIManagerChain, AlliedDialogOnlyLosesFocusAndRegainsItWithoutReopening) {
    Open("ChainA", "a");
    Seconds(0.2);
    Tavu::GameObject* instance = ChainA::Ins->sceneObject.get();
    Journal().clear();
    Open("AllyAll", "ally");
    EXPECT_TRUE(ChainA::Ins->loseFocus);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
    Seconds(0.1);
    EXPECT_EQ(Journal(), (Lines{"ChainA:OnLoseFocus", "AllyAll:OnShowView:ally", "AllyAll:OnPreOpen"}));
    EXPECT_EQ(Count(), 2);  // the one behind keeps its count
    Seconds(0.2);
    Journal().clear();
    Close("AllyAll");
    Seconds(0.3);
    EXPECT_EQ(Journal(), (Lines{"AllyAll:OnHideView:none", "AllyAll:OnPreClose", "AllyAll:OnAftClose"}));
    EXPECT_FALSE(ChainA::Ins->loseFocus);
    Seconds(0.1);
    EXPECT_EQ(Journal().back(), "ChainA:OnRegainFocus");
    EXPECT_EQ(ChainA::Ins->sceneObject.get(), instance);  // the same instance, no new OnShowView
    EXPECT_EQ(Count(), 1);
}

TEST_F(UIManagerChain, PairAlliesLoseFocusOnlyToEachOther) {
    Open("PairY");
    Open("PairX");  // allied with PairY (stored under PairX)
    EXPECT_TRUE(PairY::Ins->loseFocus);
    Seconds(1);
    Open("ChainA");  // not allied: PairX closes for real
    EXPECT_FALSE(PairX::Ins->loseFocus);
    EXPECT_EQ(PairX::Ins->ViewState, BaseView::Hide);
}

TEST_F(UIManagerChain, RefusalsAreErrorRecords) {
    Open("ChainA");
    Open("ChainA");
    Open("NoSuchDialog");
    Seconds(1);
    Open("AllyAll");
    Seconds(1);
    Close("ChainA");  // lost focus: refused
    Close("ChainC");  // never opened
    EXPECT_EQ(Errors(), (Lines{"该弹窗可能已经被打开了. dialog: ChainA", "不存在要打开的弹窗. DialogTable: NoSuchDialog",
                               "该弹窗可能已经被关闭了. dialog: ChainA", "该弹窗可能已经被关闭了. dialog: ChainC"}));
    ui->ClearAllLink();
    log.Clear();
    Close();
    Close("NoSuchDialog");
    EXPECT_EQ(Errors(), (Lines{"不存在要关闭的弹窗; dialogTable: nil\n; curChainDialog: nil\n",
                               "不存在要关闭的弹窗; dialogTable: NoSuchDialog; curChainDialog: nil\n"}));
}

TEST_F(UIManagerChain, RequestMadeDuringAWaitRunsAfterItInOrder) {
    Open("ChainA");
    Seconds(0.2);
    Open("ChainB", "b");
    Open("PlainD", "p");
    Open("ChainC", "c");
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Empty);
    EXPECT_EQ(ui->ChainDilogHandlerQueue.size(), 2u);
    Seconds(0.3);
    // B opens when A's close ends; the plain dialog at once after it; C then
    // covers B and waits for B's close.
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Hide);
    EXPECT_EQ(Chain(), (Lines{"ChainA", "ChainB", "ChainC"}));
    Seconds(0.3);
    EXPECT_EQ(ChainC::Ins->ViewState, BaseView::Show);
    Lines shows;
    for (auto& l : Journal())
        if (l.find("OnShowView") != std::string::npos) shows.push_back(l);
    EXPECT_EQ(shows, (Lines{"ChainA:OnShowView:none", "ChainB:OnShowView:b", "PlainD:OnShowView:p", "ChainC:OnShowView:c"}));
}

TEST_F(UIManagerChain, HookOpeningAnotherDialogRunsAfterTheCurrentRequestInTheSameRun) {
    bool seenQueued = false;
    ChainA::Ins->onShow = [&] {
        Open("PlainD");
        seenQueued = PlainD::Ins->ViewState == BaseView::Empty;
    };
    Open("ChainA");
    ChainA::Ins->onShow = nullptr;
    EXPECT_TRUE(seenQueued);  // appended, not run inside the request
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);  // but before the call returned
    EXPECT_EQ(Journal(), (Lines{"ChainA:OnShowView:none", "ChainA:OnPreOpen", "PlainD:OnShowView:none", "PlainD:OnPreOpen"}));
}

TEST_F(UIManagerChain, ClosingTheOnlyChainDialogDoesNotWaitAndAReopenGetsANewInstance) {
    Open("ChainA");
    Seconds(0.2);
    Tavu::Ref<Tavu::GameObject> first = ChainA::Ins->sceneObject;
    Journal().clear();
    Close("ChainA");
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
    Open("ChainA", "again");
    Tavu::Ref<Tavu::GameObject> second = ChainA::Ins->sceneObject;
    EXPECT_FALSE(SameObject(first, second));
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
    Seconds(0.3);
    // The old close's end destroyed only the old instance: no OnAftClose.
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(JournalOf("ChainA"),
              (Lines{"OnHideView:none", "OnPreClose", "OnShowView:again", "OnPreOpen", "OnAftOpen"}));
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
}

TEST_F(UIManagerChain, EarlierInstanceCloseEndDoesNotReleaseALaterWait) {
    Open("ChainA");
    Seconds(0.2);
    Close("ChainA");
    Frames(6);  // the old close has 0.2 s left
    Open("ChainA");
    Open("ChainB");  // A closes again: the run waits for the new instance's close
    ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    // The old instance's close ends at frame 12; B opens at 18, when the new
    // one's close ends, and on no frame before (a wrongly released wait
    // shows one frame after the old end).
    for (int f = 1; f < 18; ++f) {
        Frames(1);
        ASSERT_EQ(ChainB::Ins->ViewState, BaseView::Empty) << "frame " << f;
        ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended) << "frame " << f;
    }
    Frames(1);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
}

TEST_F(UIManagerChain, CloseWindowClosesTheChainAtOnce) {
    ui->OpenWindow("WindowA");
    Open("PlainD");
    Open("ChainA");
    Open("AllyAll");
    Seconds(1);
    Journal().clear();
    ui->CloseWindow();
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(ui->cusId, 0);
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Empty);
    EXPECT_FALSE(ChainA::Ins->loseFocus);
    EXPECT_EQ(JournalOf("AllyAll"), (Lines{"OnHideView:none", "OnPreClose", "OnAftClose"}));
    EXPECT_EQ(DialogBg::Ins->CurBg, nullptr);
}

// The camera-drag count is the number of counted dialogs that stand: a clear
// of the chain (by itself or with the window) takes away the chain's own and
// leaves a plain dialog's, and a dialog destroyed while shown takes its own
// away once, so a later close cannot take the count below 0.
TEST_F(UIManagerChain, TheCameraCountFollowsTheDialogsThatStand) {
    ui->OpenWindow("WindowA");
    Open("PlainD");
    Open("ChainA");
    Open("AllyAll");
    Seconds(1);
    EXPECT_EQ(Count(), 3);
    ui->ClearAllLink();
    EXPECT_EQ(Count(), 1);
    Open("ChainB");
    Seconds(1);
    EXPECT_EQ(Count(), 2);
    ui->CloseWindow();
    EXPECT_EQ(Count(), 1);
    ui->ClearAllLink();  // an empty chain
    EXPECT_EQ(Count(), 1);
    PlainD::Ins->sceneObject->Destroy();
    EXPECT_EQ(Count(), 0);
    Close("PlainD");
    EXPECT_EQ(Count(), 0);
    Open("PlainD");
    Open("ChainA");
    Seconds(1);
    EXPECT_EQ(Count(), 2);
    Close("PlainD");
    Close("ChainA");
    Seconds(1);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Errors(), Lines{"该弹窗可能已经被关闭了. dialog: PlainD"});
}

TEST_F(UIManagerChain, ClearingTheChainReleasesAWaitAndTheQueueGoesOn) {
    Open("ChainA");
    Seconds(0.2);
    Open("ChainB");
    Open("PlainD");
    ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    ui->ClearAllLink();
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    EXPECT_TRUE(ui->ChianDialogHandlerKey.empty());
    Open("ChainC");
    EXPECT_EQ(ChainC::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(Chain(), Lines{"ChainC"});
}

TEST_F(UIManagerChain, DestroyingTheAwaitedDialogReleasesTheWait) {
    Open("ChainA");
    Open("ChainB");
    Seconds(1);
    Close();
    ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    ChainB::Ins->sceneObject->Destroy();
    Frames(1);
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);  // reopened as if B's close had ended
}

// The release owed to a destroyed instance must not end a later wait for a
// newer instance of the same class made in the same frame.
TEST_F(UIManagerChain, ReleaseForAGoneInstanceDoesNotEndAWaitForItsSuccessor) {
    Open("ChainC");
    Open("ChainA");
    Seconds(1);
    Close();  // A closes; the run waits for it
    Close("ChainC");
    Open("ChainA", "again");
    Open("ChainB");
    Seconds(0.3);  // A's close ends: C reopens and closes, A opens, B covers it
    ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    for (int f = 1; f < 18; ++f) {
        Frames(1);
        ASSERT_EQ(ChainB::Ins->ViewState, BaseView::Empty) << "frame " << f;
    }
    Frames(1);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
}

TEST_F(UIManagerChain, DeactivationCutsTheWaitedCloseAndEnablingFinishesIt) {
    Open("ChainA");
    Seconds(0.2);
    Open("ChainB");
    ChainA::Ins->sceneObject->SetActive(false);
    Seconds(1);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    ChainA::Ins->sceneObject->SetActive(true);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
}

TEST_F(UIManagerChain, UnlockForAnotherClassWhileWaitingIsRefused) {
    Open("ChainA");
    Seconds(0.2);
    Open("ChainB");
    ui->UnLockDialogHanlder("ChainC");
    EXPECT_EQ(Errors(), Lines{"钥匙不配，无法继续弹窗协程. DialogTable: ChainC; , status: suspended"});
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    Seconds(0.3);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
}

TEST_F(UIManagerChain, IdNotInTheLinkIsAnErrorRecord) {
    Open("ChainA");
    EXPECT_EQ(ui->GetIdxInLink(7), std::nullopt);
    EXPECT_EQ(Errors(), Lines{"[UIManager].GetIdxInLink 不存在要删除的value: 7; linkArr: table#1 {\n    1 : 1\n}\n"});
    EXPECT_EQ(ui->GetIdxInLink(1), 0u);
}

TEST_F(UIManagerChain, WrappedClicksCountOnlyWhenShownIdleAndInFront) {
    Open("ChainA");
    EXPECT_TRUE(ClickBtn(ChainA::Ins));  // during the open animation
    Seconds(0.2);
    EXPECT_TRUE(ClickBtn(ChainA::Ins));
    EXPECT_EQ(JournalOf("ChainA").back(), "click");
    Open("AllyAll");
    // Losing focus, the newer dialog already the front although not shown yet.
    EXPECT_TRUE(ClickBtn(ChainA::Ins));
    Seconds(1);
    EXPECT_TRUE(ClickBtn(ChainA::Ins));
    Close("AllyAll");
    EXPECT_TRUE(ClickBtn(AllyAll::Ins));  // closing
    auto clicks = [](std::string_view cls) {
        auto j = JournalOf(cls);
        return std::count(j.begin(), j.end(), "click");
    };
    EXPECT_EQ(clicks("ChainA"), 1);
    EXPECT_EQ(clicks("AllyAll"), 0);
}

}  // namespace
}  // namespace layer::uitest
