// Which prefab instance an event is about: a view opened again while its
// earlier instance still closes, a close asked during the open, a dialog
// destroyed outside the manager, one live set of listeners per dialog; and
// when the host's time-driven items count their first frame.
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/Animator.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;

constexpr int kTrigger = 9001;
// A reply nothing else registers outside the town (no late handler).
constexpr auto kReplyOp = Enum::Opcode::G2C_GetPrayData;

// A chain dialog that keeps a reply listener and a trigger from OnEnable to
// OnDisable, and a per-frame schedule from OnShowView to its destroy.
class LiveSetProbe : public ChainProbe<ChainDialog> {
    LAYER_CLASS(LiveSetProbe)
public:
    static inline LiveSetProbe* Ins = nullptr;
    int replies = 0;
    int triggers = 0;
    int ticks = 0;

    void OnEnable() override {
        ChainProbe::OnEnable();
        MessageMgr::Register(kReplyOp, Reply());
        TriggerMgr::AddTrigger(kTrigger, Trig());
    }
    void OnDisable() override {
        ChainProbe::OnDisable();
        MessageMgr::Unregister(kReplyOp, Reply());
        TriggerMgr::RemoveTrigger(kTrigger, Trig());
    }
    void OnShowView(const ViewArgs& args) override {
        ChainProbe::OnShowView(args);
        ScheduleUtil::Default()->AddSchedule(ScheduleUtil::Callback::Bind<&LiveSetProbe::OnTick>(this));
    }

private:
    MessageMgr::Callback Reply() { return MessageMgr::Callback::Bind<&LiveSetProbe::OnReply>(this); }
    TriggerMgr::Callback Trig() { return TriggerMgr::Callback::Bind<&LiveSetProbe::OnTrigger>(this); }
    void OnReply(const google::protobuf::Message&) { ++replies; }
    void OnTrigger(const Values&) { ++triggers; }
    void OnTick(double) { ++ticks; }
};
LAYER_REGISTER_CLASS(LiveSetProbe);

class ViewInstance : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(DialogPrefab("t/ui/live", "LiveSetProbe"), "instance tests"));
        ui->AddDialogPath("LiveSetProbe", "t/ui/live");
    }
    static int Listeners() {
        const auto* list = MessageMgr::ListOf(Enum::OpcodeNumber(kReplyOp));
        return list ? static_cast<int>(list->size()) : 0;
    }
    static int TriggerListeners() {
        const auto* list = TriggerMgr::ListOf(kTrigger);
        return list ? static_cast<int>(list->size()) : 0;
    }
};

// Closed, opened again during the close clip, then closed again: the end of
// the first close only destroys the first instance. The view stays Hide and
// keeps its per-frame hook while the second instance closes, and a dialog
// queued behind that close opens when it ends, not when the first one does.
TEST_F(ViewInstance, EndOfAnEarlierCloseLeavesTheLaterInstanceAndItsWaitAlone) {
    Open("ChainA");
    Seconds(0.2);
    Close("ChainA");  // the first close ends 18 frames from here
    Frames(3);
    Open("ChainA", "again");
    Tavu::Ref<Tavu::GameObject> second = ChainA::Ins->sceneObject;
    EXPECT_EQ(ChainA::Ins->InstanceCount(), 2u);
    Frames(2);
    Open("ChainB");  // A closes again (its open ends first); the run waits for it
    ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    int updates = ChainA::Ins->updates;
    for (int f = 1; f <= 18; ++f) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(f) + " after the request");
        if (f < 18) {
            EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
            EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Hide);
            EXPECT_EQ(ChainA::Ins->AniState, AniView::Closing);
            EXPECT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
            EXPECT_TRUE(second);
            EXPECT_EQ(ChainA::Ins->updates, updates + f);
        }
    }
    EXPECT_EQ(ChainA::Ins->InstanceCount(), 0u);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Empty);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
    auto j = JournalOf("ChainA");
    EXPECT_EQ(std::count(j.begin(), j.end(), "OnAftClose"), 1);  // the second close's only
    EXPECT_EQ(std::count(j.begin(), j.end(), "OnAftOpen"), 2);
}

// A close asked while the open clip runs: the open ends first, the state
// reads Closing for the whole close, and a disable during it is replayed.
TEST_F(ViewInstance, CloseDuringTheOpenEndsTheOpenFirstAndADisableIsReplayed) {
    Open("PlainD");
    Frames(3);
    Journal().clear();
    Close("PlainD");
    EXPECT_EQ(JournalOf("PlainD"), (Lines{"OnHideView:none", "OnAftOpen", "OnPreClose"}));
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Closing);
    EXPECT_EQ(PlainD::Ins->LiveEnvoy()->requests.size(), 1u);
    Frames(5);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Closing);
    Tavu::Ref<Tavu::GameObject> instance = PlainD::Ins->sceneObject;
    instance->SetActive(false);
    EXPECT_EQ(PlainD::Ins->AniStatePreDisable, AniView::Closing);
    Seconds(1);
    EXPECT_TRUE(instance);  // a cut close never ends by itself
    instance->SetActive(true);
    EXPECT_EQ(JournalOf("PlainD").back(), "OnAftClose");
    Frames(1);
    EXPECT_FALSE(instance);
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Empty);
}

// An earlier instance whose close a disable cut off goes when it is enabled
// again; the later instance and the view's state are left alone.
TEST_F(ViewInstance, EarlierInstanceWithACutCloseGoesWhenEnabledAgain) {
    Open("PlainD");
    Seconds(0.2);
    Close("PlainD");
    Frames(3);
    Tavu::Ref<Tavu::GameObject> first = PlainD::Ins->sceneObject;
    Open("PlainD", "again");
    Seconds(0.2);
    first->SetActive(false);
    Seconds(1);
    EXPECT_TRUE(first);
    Journal().clear();
    first->SetActive(true);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Normal);
    EXPECT_EQ(PlainD::Ins->InstanceCount(), 1u);
}

TEST_F(ViewInstance, WaitForACloseAskedDuringTheOpenEndsWhenTheCutCloseIsReplayed) {
    Open("ChainA");
    Frames(3);
    Open("ChainB");  // A is closed during its open
    ASSERT_EQ(ui->drainState(), UIManager::DrainState::Suspended);
    EXPECT_EQ(ChainA::Ins->AniState, AniView::Closing);
    ChainA::Ins->sceneObject->SetActive(false);
    Seconds(1);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Empty);
    ChainA::Ins->sceneObject->SetActive(true);
    EXPECT_EQ(ChainB::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ui->drainState(), UIManager::DrainState::Ended);
}

// Destroyed while it loses focus: the wait ends, it leaves the chain with its
// camera count, and the chain never tries to bring it back.
TEST_F(ViewInstance, DialogDestroyedWhileLosingFocusLeavesTheChain) {
    Open("ChainA");
    Seconds(0.2);
    Open("AllyAll");
    Frames(2);
    ChainA::Ins->sceneObject->Destroy();
    EXPECT_EQ(Chain(), Lines{"AllyAll"});
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(ChainA::Ins->loseFocus);
    Frames(1);  // the wait is released
    EXPECT_EQ(AllyAll::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(Count(), 1);
    Seconds(0.2);
    Close();
    Seconds(0.3);
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Empty);
    Open("ChainA", "fresh");
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(Chain(), Lines{"ChainA"});
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The front destroyed while shown: the dialog it covered shows again.
TEST_F(ViewInstance, FrontDestroyedWhileShownBringsBackTheOneItCovered) {
    Open("ChainA");
    Open("ChainB");
    Seconds(1);
    ChainB::Ins->sceneObject->Destroy();
    EXPECT_EQ(Chain(), Lines{"ChainA"});
    EXPECT_EQ(Count(), 0);
    Frames(1);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(JournalOf("ChainA").back(), "OnPreOpen");
    EXPECT_EQ(Count(), 1);
    Close();
    EXPECT_TRUE(Chain().empty());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// One live set of listeners: a reopen during the close hands the set from
// the old instance to the new one; a reply or trigger in the overlap is
// handled once, and nothing is left after the last close.
TEST_F(ViewInstance, ReopenDuringTheCloseKeepsOneLiveSetOfListeners) {
    Open("LiveSetProbe");
    Seconds(0.2);
    LiveSetProbe* d = LiveSetProbe::Ins;
    EXPECT_EQ(Listeners(), 1);
    Close("LiveSetProbe");
    Frames(4);
    Open("LiveSetProbe", "again");
    EXPECT_EQ(d->InstanceCount(), 2u);
    EXPECT_EQ(Listeners(), 1);
    EXPECT_EQ(TriggerListeners(), 1);
    MessageMgr::Receive(Enum::OpcodeNumber(kReplyOp), std::string_view{});
    TriggerMgr::Trigger(kTrigger);
    EXPECT_EQ(d->replies, 1);
    EXPECT_EQ(d->triggers, 1);
    int ticks = d->ticks;
    Frames(20);  // the old instance goes meanwhile
    EXPECT_EQ(d->InstanceCount(), 1u);
    EXPECT_EQ(d->ticks, ticks + 20);
    EXPECT_EQ(Listeners(), 1);
    MessageMgr::Receive(Enum::OpcodeNumber(kReplyOp), std::string_view{});
    EXPECT_EQ(d->replies, 2);
    Close("LiveSetProbe");
    Seconds(0.3);
    EXPECT_EQ(Listeners(), 0);
    EXPECT_EQ(TriggerListeners(), 0);
    ticks = d->ticks;
    Frames(5);
    EXPECT_EQ(d->ticks, ticks);
    EXPECT_EQ(Pyrell::ScriptMessageDispatcher::Registrations(Enum::OpcodeNumber(kReplyOp)), 0);
}

// ---------------------------------------------------------------------------
// A clip, tween or animator state lasts its length from the frame after the
// request, whether the request came between frames or from the update phase.
struct Started {
    static inline Tavu::Animator* animator = nullptr;
    static inline Tavu::UI::UIImage* image = nullptr;
    static inline bool tweenDone = false;
};

void StartAll(double) {
    UIManager::Ins->OpenDialog("PlainD");
    Tavu::DOFade(Started::image, 0, 0.2)->OnComplete([] { Started::tweenDone = true; });
    Started::animator->Play("grow");
}

TEST_F(ViewInstance, ItemsStartedInTheUpdatePhaseLastTheirFullLength) {
    auto holder = Tavu::GameObject::Create("holder", nullptr);
    Started::animator = holder->AddComponent<Tavu::Animator>();
    Started::animator->clips.Add({"grow", 0.2, {}, false, "idle", ""});
    Started::image = holder->AddComponent<Tavu::UI::UIImage>();
    Started::tweenDone = false;
    ScheduleUtil::Default()->AddScheduleOnce(ScheduleUtil::Callback::Bind<&StartAll>());
    Frames(1);  // the schedule fires in this frame's update: everything starts here
    ASSERT_EQ(PlainD::Ins->AniState, AniView::Opening);
    Frames(11);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Opening);
    EXPECT_FALSE(Started::tweenDone);
    EXPECT_TRUE(Started::animator->IsInState("grow"));
    Frames(1);  // 12 frames (0.2 s) after the one that asked
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Normal);
    EXPECT_TRUE(Started::tweenDone);
    EXPECT_TRUE(Started::animator->IsInState("idle"));
    holder->Destroy();
}

// A view that lives all session keeps no record of the clips that ended.
TEST_F(ViewInstance, EnvoyKeepsOnlyTheRequestsStillRunning) {
    Tavu::ViewEnvoy* dimmer = DialogBg::Ins->LiveEnvoy();
    for (int i = 0; i < 50; ++i) {
        Open("ChainA");
        Seconds(0.2);
        Close("ChainA");
        EXPECT_LE(dimmer->requests.size(), 2u);
        Seconds(0.3);
    }
    EXPECT_TRUE(dimmer->requests.empty());
    EXPECT_EQ(dimmer->RunningClips(), 0u);
}

}  // namespace
}  // namespace layer::uitest
