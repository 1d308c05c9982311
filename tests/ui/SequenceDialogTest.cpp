// The dialog sequence inside the chain, and errors that stop the queue.
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/LayerError.h"
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;

class Sequence : public UiFixture {
protected:
    static SequenceDialog* Seq() { return SequenceDialog::Ins; }
    static ViewArgs Tag(std::string t) { return ViewArgs::Of(ProbeArgs{std::move(t)}); }
};

TEST_F(Sequence, AThenBOverAChainDialog) {
    Open("ChainC");
    Seconds(0.2);
    Journal().clear();
    Seq()->AppendDialog("ChainA", Tag("a-open"), Tag("a-close"));
    Seq()->AppendDialog("ChainB", Tag("b-open"));
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    EXPECT_EQ(Chain(), (Lines{"ChainC", "SequenceDialog"}));
    Seconds(0.3);  // C's close; then the sequence opens and A inside it
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ChainA::Ins->sceneObject->parent(), Seq()->sceneObject.get());
    // A's dimmer lies inside the sequence's object, just below A.
    Tavu::Transform* a = ChainA::Ins->transform.get();
    Tavu::Transform* bg = DialogBg::Ins->CurBg->transform.get();
    EXPECT_EQ(bg->parent(), a->parent());
    EXPECT_EQ(bg->GetSiblingIndex() + 1, a->GetSiblingIndex());
    // The sequence is drawn over the other dialogs.
    EXPECT_EQ(Seq()->transform->GetSiblingIndex(), DefaultSceneObjectInfo::LayoutDialogTrans->childCount() - 1);
    Seconds(0.2);
    // A chain dialog inside the sequence is never the front: wrapped clicks do nothing.
    EXPECT_TRUE(ClickBtn(ChainA::Ins));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "ChainA:click"), 0);
    Close("ChainA");  // handed to the sequence: no wait
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
    Seconds(0.3);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ViewHooks::Find("ChainA")->OnViewCloseAft, nullptr);  // A's class restored
    Seconds(0.2);
    Close("ChainB");
    Seconds(0.3);  // B's close ends; the queue is empty: the sequence asks for its close
    EXPECT_EQ(Seq()->ViewState, BaseView::Hide);
    Frames(1);  // the sequence's empty close animation; then C reopens
    Lines shows;
    for (auto& l : Journal())
        if (l.find("OnShowView") != std::string::npos || l.find("OnHideView") != std::string::npos) shows.push_back(l);
    EXPECT_EQ(shows, (Lines{"ChainC:OnHideView:none", "ChainA:OnShowView:a-open", "ChainA:OnHideView:a-close",
                            "ChainB:OnShowView:b-open", "ChainB:OnHideView:none", "ChainC:OnShowView:none"}));
    EXPECT_EQ(Chain(), Lines{"ChainC"});
    EXPECT_EQ(Count(), 1);
}

TEST_F(Sequence, EmptySequenceOpensAndAsksToBeClosedAtOnce) {
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    EXPECT_EQ(Seq()->ViewState, BaseView::Hide);
    EXPECT_TRUE(Chain().empty());
    Frames(2);
    EXPECT_EQ(Count(), 0);
}

TEST_F(Sequence, EntryAppendedWhileAnotherShowsComesAfterIt) {
    Seq()->AppendDialog("ChainA");
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    Seconds(0.2);
    Seq()->AppendDialog("PlainD", Tag("late"));
    Close("ChainA");
    Seconds(0.3);
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(JournalOf("PlainD").front(), "OnShowView:late");
}

TEST_F(Sequence, CloseOfAnotherClassIsNotClaimed) {
    Seq()->AppendDialog("ChainA");
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    Open("PlainD");
    Close("PlainD");
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Hide);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
}

TEST_F(Sequence, CoveringTheSequenceDropsWhatIsNotShown) {
    Seq()->AppendDialog("ChainA");
    Seq()->AppendDialog("ChainB");
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    Seconds(0.2);
    Open("AllyAll");  // allied with all: the sequence only loses focus
    EXPECT_TRUE(Seq()->DialogQueue.IsEmpty());
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Hide);
    EXPECT_TRUE(Seq()->loseFocus);
    Seconds(0.5);
    Close("AllyAll");
    Seconds(0.5);
    // Focus regained with no entry left: it asked to be closed.
    EXPECT_EQ(Seq()->ViewState, BaseView::Hide);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    EXPECT_TRUE(Chain().empty());
}

TEST_F(Sequence, ClearingTheChainTakesTheShownEntryAndTheQueueWithIt) {
    Seq()->AppendDialog("ChainA");
    Seq()->AppendDialog("ChainB");
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    Seconds(0.2);
    ui->ClearAllLink();
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Empty);
    EXPECT_TRUE(Seq()->DialogQueue.IsEmpty());
    EXPECT_EQ(ViewHooks::Find("ChainA")->OnViewCloseAft, nullptr);
    ui->OpenDialog(std::string(SequenceDialog::kClassName));  // nothing left to show
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Sequence, ADialogOnceCoveredInTheClearedChainClosesInsideTheSequence) {
    Open("AllyAll");
    Seconds(0.2);
    Open("ChainC");  // over its ally: AllyAll only loses focus
    Seconds(0.5);
    ui->ClearAllLink();
    Seq()->AppendDialog("AllyAll");
    ui->OpenDialog(std::string(SequenceDialog::kClassName));
    Seconds(0.2);
    Close("AllyAll");  // a close, not a loss of focus to the long-gone ChainC
    Seconds(0.5);
    EXPECT_NE(AllyAll::Ins->ViewState, BaseView::Show);
    EXPECT_TRUE(Chain().empty());
}

TEST_F(Sequence, ErrorInARequestStopsTheQueueAndReachesTheCaller) {
    Seq()->AppendDialog("NoSuchDialog");
    try {
        ui->OpenDialog(std::string(SequenceDialog::kClassName));
        FAIL() << "no error";
    } catch (const LayerError& e) {
        EXPECT_STREQ(e.what(), "该界面不存在. dialogTable: NoSuchDialog");
    }
    EXPECT_EQ(Errors(), Lines{"该界面不存在. dialogTable: NoSuchDialog"});
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
}

TEST_F(Sequence, ErrorInAResumedRunReachesTheAnimationEndWithItsPrefix) {
    Open("ChainA");
    Seconds(0.2);
    Seq()->AppendDialog("PlainD");
    Open("PlainD");
    ui->OpenDialog(std::string(SequenceDialog::kClassName));  // waits for A's close
    Open("ChainB");                                           // queued behind
    log.Clear();
    Seconds(0.3);  // A's close ends: the sequence's entry is already open
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "该弹窗可能已经被打开了. dialog: PlainD");
    EXPECT_EQ(errors[1].rfind("OnViewCloseAft: [UIManager.UnLockDialogHanlder] DialogTable:ChainA nextDialog: ??"
                              "该弹窗可能已经被打开了. dialog: PlainD",
                              0),
              0u)
        << errors[1];
    // The run ended; the request still queued runs with the next one.
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    Close("PlainD");
    Frames(1);  // B ran first: it covered the sequence, whose close was awaited
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Hide);  // a dialog the sequence never showed is not its to close
}

}  // namespace
}  // namespace layer::uitest
