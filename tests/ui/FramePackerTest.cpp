// The wooden frame around a dialog class.
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;

// The elf picker's class name, for the chain's re-wrap; registered only
// while these tests run.
class ElfSelProbe : public FramedProbe {
    // Registry, hooks and journal know this class by the name given here and not by its C++ name,
    // so the tests look it up as "ElfSelDialog".
    LAYER_CLASS_NAMED(ElfSelProbe, "ElfSelDialog")
public:
    // Hides the pointer of FramedProbe, so the two classes each track their own instance.
    static inline ElfSelProbe* Ins = nullptr;
};

class Frame : public UiFixture {
protected:
    // The old registry entry is copied before Replace overwrites it, so TearDown can put it back.
    // Path and alliance need ui and come after the base set-up. The alliance with PairX lets that
    // dialog cover the picker without closing it. The journal is emptied last, so tests see only
    // their own entries.
    void SetUp() override {
        if (const ClassRegistry::Entry* e = ClassRegistry::Find("ElfSelDialog")) previous_ = *e;
        ClassRegistry::Replace(classdetail::MakeEntry<ElfSelProbe>());
        UiFixture::SetUp();
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(DialogPrefab("t/ui/elfsel", "ElfSelDialog"), "frame tests"));
        ui->AddDialogPath("ElfSelDialog", "t/ui/elfsel");
        ui->BuildAlliance("PairX", "ElfSelDialog");
        Journal().clear();
    }
    // Undoes SetUp once the base has taken its dialogs down. The pointer is cleared by hand, and
    // the registry gets back its former entry, or none if the name was unknown before, so tests
    // outside this fixture are not affected.
    void TearDown() override {
        UiFixture::TearDown();
        ElfSelProbe::Ins = nullptr;
        if (previous_)
            ClassRegistry::Replace(*previous_);
        else
            ClassRegistry::Unregister("ElfSelDialog");
    }
    static FramePacker* F() { return FramePacker::Ins; }
    // Pack wraps the class's view operations and hands back what OpenDialog takes, so the wrap is
    // in place before the dialog opens.
    static void OpenFramed(std::string_view cls, std::string tag = "f") {
        UIManager::Ins->OpenDialog(F()->Pack(cls), ViewArgs::Of(ProbeArgs{std::move(tag)}));
    }
    // Wrapped means that all four operations are set. The check also gives false for a class with
    // no hooks at all.
    static bool Wrapped(std::string_view cls) {
        ViewOps* ops = ViewHooks::Find(cls);
        return ops && ops->OpenView && ops->CloseView && ops->OpenCloseManner && ops->BgSettings;
    }

    // Empty when the name was not registered before; TearDown then removes it instead of restoring
    // it.
    std::optional<ClassRegistry::Entry> previous_;
};

TEST_F(Frame, OpensTheDialogInsideTheFrameWithItsTopComponentBeforeOnPreOpen) {
    OpenFramed("FramedProbe");
    FramedProbe* d = FramedProbe::Ins;
    ASSERT_TRUE(F()->sceneObject);
    EXPECT_EQ(F()->sceneObject->Path(), "Canvas/LayoutDialog/view_base");
    EXPECT_EQ(d->sceneObject->Path(), "Canvas/LayoutDialog/view_base/downcontent/framed");
    Tavu::GameObject* top = F()->upContent->gameObject()->FindChild("top");
    ASSERT_NE(top, nullptr);
    // The top part's script object is reached through its envoy and compared as an Object, the
    // type in which the dialog keeps it.
    EXPECT_EQ(d->UpComponent, dynamic_cast<Object*>(top->GetComponent<Tavu::ViewEnvoy>()->ScriptObj()));
    EXPECT_NE(d->upAtPreOpen, nullptr);
    EXPECT_EQ(d->upAtPreOpen, d->UpComponent);
    EXPECT_EQ(Count(), 1);
    // The dimmer lies just below the frame and fades over the frame's open (0.3 s).
    DialogBg::BgItem* bg = DialogBg::Ins->CurBg;
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->transform->GetSiblingIndex() + 1, F()->transform->GetSiblingIndex());
    EXPECT_DOUBLE_EQ(DialogBg::Ins->LiveEnvoy()->requests.back().speed, 0.25 / 0.3);
    // The frame's clips reach the dialog; its own never play.
    EXPECT_TRUE(d->LiveEnvoy()->requests.empty());
    Seconds(0.3);
    EXPECT_EQ(JournalOf("FramedProbe"), (Lines{"OnShowView:f", "OnPreOpen", "OnAftOpen"}));
    EXPECT_EQ(d->AniState, AniView::Normal);
}

TEST_F(Frame, FullCloseDestroysTheFrameAndGivesTheClassItsOperationsBack) {
    OpenFramed("FramedProbe");
    Seconds(0.3);
    // A Ref turns false once its object is destroyed, so the frame can still be tested after
    // FramePacker has let go of it.
    Tavu::Ref<Tavu::GameObject> frame = F()->sceneObject;
    Close("FramedProbe");
    // The camera count drops as soon as the close is asked, while frame and wrap stay until the
    // closing clip ends 0.25 s later.
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Wrapped("FramedProbe"));
    Seconds(0.25);
    EXPECT_FALSE(frame);
    EXPECT_FALSE(Wrapped("FramedProbe"));
    EXPECT_EQ(JournalOf("FramedProbe"),
              (Lines{"OnShowView:f", "OnPreOpen", "OnAftOpen", "OnHideView:none", "OnPreClose", "OnAftClose"}));
    // Unwrapped, it opens as a plain chain dialog with its own clips.
    Open("FramedProbe");
    EXPECT_EQ(FramedProbe::Ins->sceneObject->Path(), "Canvas/LayoutDialog/framed");
    // The single request is the dialog's own open clip, which did not play while the frame
    // supplied the clips.
    EXPECT_EQ(FramedProbe::Ins->LiveEnvoy()->requests.size(), 1u);
}

TEST_F(Frame, LosingAndRegainingFocusKeepsTheFrameAndTheCount) {
    OpenFramed("ElfSelDialog");
    Seconds(0.3);
    // Kept for the comparison below: a change of focus must not build the top component anew.
    Object* top = ElfSelProbe::Ins->UpComponent;
    Journal().clear();
    Open("PairX");  // allied with the picker
    EXPECT_TRUE(ElfSelProbe::Ins->loseFocus);
    // Focus clips play on the dialog's own envoy, unlike open and close, which the frame plays.
    EXPECT_EQ(ElfSelProbe::Ins->LiveEnvoy()->requests.back().clip, "LoseFocus");
    Seconds(0.1);
    Seconds(0.2);
    EXPECT_EQ(Count(), 2);
    Close("PairX");
    Seconds(0.3);
    EXPECT_FALSE(ElfSelProbe::Ins->loseFocus);
    EXPECT_EQ(JournalOf("ElfSelDialog"), (Lines{"OnLoseFocus", "OnRegainFocus"}));
    EXPECT_EQ(ElfSelProbe::Ins->UpComponent, top);
    EXPECT_TRUE(Wrapped("ElfSelDialog"));
    EXPECT_EQ(Count(), 1);
}

// Packing twice must not save the frame's operations as the originals. If it did, the unwrap after
// the close would restore the wrap itself, and the plain opening at the end would land inside a
// frame again.
TEST_F(Frame, SecondPackKeepsTheSavedOriginals) {
    F()->Pack("FramedProbe");
    F()->Pack("FramedProbe");
    Open("FramedProbe");
    Seconds(0.3);
    Close("FramedProbe");
    Seconds(0.25);
    EXPECT_FALSE(Wrapped("FramedProbe"));
    Open("FramedProbe");  // its own operations, not the frame's kept by mistake
    EXPECT_EQ(FramedProbe::Ins->sceneObject->Path(), "Canvas/LayoutDialog/framed");
}

TEST_F(Frame, ChainWrapsThePickerAgainWhenItReopensIt) {
    OpenFramed("ElfSelDialog");
    Seconds(0.3);
    Open("ChainA");  // not allied: the picker closes for real and is unwrapped
    Seconds(0.25);
    EXPECT_FALSE(Wrapped("ElfSelDialog"));
    Seconds(0.2);
    Journal().clear();
    Close("ChainA");
    Seconds(0.3);
    // The test does not call Pack again: the chain itself wraps the picker as it brings it back
    // after ChainA.
    EXPECT_TRUE(Wrapped("ElfSelDialog"));
    EXPECT_EQ(ElfSelProbe::Ins->sceneObject->Path(), "Canvas/LayoutDialog/view_base/downcontent/elfsel");
    // The picker comes back without the arguments of its first opening.
    EXPECT_EQ(JournalOf("ElfSelDialog").front(), "OnShowView:none");
}

// Opened again during the frame's close: the end of the old frame's close
// destroys the old frame alone; the new frame, the wrap and the dialog stay.
TEST_F(Frame, ReopenDuringTheFrameCloseKeepsTheNewFrameAndTheWrap) {
    OpenFramed("FramedProbe");
    Seconds(0.3);
    Tavu::Ref<Tavu::GameObject> oldFrame = F()->sceneObject;
    Close("FramedProbe");  // the frame's close ends 15 frames from here
    // Five of the 15 closing frames pass, so the old close is still running when the dialog opens
    // again.
    Frames(5);
    OpenFramed("FramedProbe", "again");
    Tavu::Ref<Tavu::GameObject> newFrame = F()->sceneObject;
    ASSERT_FALSE(SameObject(oldFrame, newFrame));
    FramedProbe* d = FramedProbe::Ins;
    // The old close ends on the tenth frame of this loop. Checking after each frame shows at which
    // one the new frame would be lost.
    for (int f = 1; f <= 10; ++f) {
        Frames(1);
        ASSERT_TRUE(newFrame) << "frame " << f;
    }
    EXPECT_FALSE(oldFrame);
    EXPECT_TRUE(Wrapped("FramedProbe"));
    ASSERT_TRUE(d->sceneObject);
    EXPECT_EQ(d->sceneObject->Path(), "Canvas/LayoutDialog/view_base/downcontent/framed");
    EXPECT_EQ(d->ViewState, BaseView::Show);
    EXPECT_EQ(ui->GetCurChainDialog(), d);
    Seconds(0.2);
    EXPECT_EQ(d->AniState, AniView::Normal);
    // The first opening has no OnAftClose: it was opened again before its close ended, and the
    // late end of the old frame must not report one into the new opening.
    EXPECT_EQ(JournalOf("FramedProbe"), (Lines{"OnShowView:f", "OnPreOpen", "OnAftOpen", "OnHideView:none", "OnPreClose",
                                               "OnShowView:again", "OnPreOpen", "OnAftOpen"}));
    Close("FramedProbe");
    Seconds(0.25);
    EXPECT_FALSE(newFrame);
    EXPECT_FALSE(Wrapped("FramedProbe"));
    EXPECT_EQ(JournalOf("FramedProbe").back(), "OnAftClose");
    EXPECT_EQ(Count(), 0);
}

// No frame runs after the clear, so frame, wrap and OnAftClose must all be settled inside the
// call, without waiting for the closing clip.
TEST_F(Frame, ClearingTheChainClosesTheFrameAtOnce) {
    OpenFramed("FramedProbe");
    Seconds(0.3);
    Tavu::Ref<Tavu::GameObject> frame = F()->sceneObject;
    ui->ClearAllLink();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(Wrapped("FramedProbe"));
    EXPECT_EQ(JournalOf("FramedProbe").back(), "OnAftClose");
}

}  // namespace
}  // namespace layer::uitest
