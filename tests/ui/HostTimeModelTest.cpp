// The host's time-driven model: envoy clips, animators and clip events,
// particles, tweens, recycling lists and the older dialog stack.
#include <gtest/gtest.h>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/Particle.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UIEventListener.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// Frame counts below are times in sixtieths of a second: 0.2 s is 12 frames, 0.3 s is 18 and 0.5 s
// is 30.
constexpr double kFrame = 1.0 / 60;

// The probes are made by class name from the prefabs and have no link to the test, so they report
// into this shared list. SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Records every report of its envoy.
class ClipProbe : public Object, public Tavu::ViewClipReceiver {
    LAYER_CLASS(ClipProbe)
public:
    // Binds the event name used in the catalogue to a callback. The event is found by this text,
    // so both spellings must match.
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        b.ClipEvent("OnHit", [] { Calls().push_back("event OnHit"); });
    }
    void OnViewOpenPre(Tavu::ClipArg a) override { Calls().push_back(Tag("open pre", a)); }
    void OnViewOpenAft(Tavu::ClipArg a) override { Calls().push_back(Tag("open aft", a)); }
    void OnViewClosePre(Tavu::ClipArg a) override { Calls().push_back(Tag("close pre", a)); }
    void OnViewCloseAft(Tavu::ClipArg a) override { Calls().push_back(Tag("close aft", a)); }
    void LoseFocus() override { Calls().push_back("LoseFocus"); }
    void RegainFocus() override { Calls().push_back("RegainFocus"); }
    // The argument is untyped, and this probe reads it as a pointer to std::string. A test must
    // therefore pass null or a string that lives until the clip has ended. Null gives the bare
    // label.
    static std::string Tag(const char* what, Tavu::ClipArg a) {
        return a ? std::string(what) + " " + *static_cast<std::string*>(a) : std::string(what);
    }
};
LAYER_REGISTER_CLASS(ClipProbe);

class HostCellProbe : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(HostCellProbe)
public:
    void ScrollCellIndex(int index0, int listId) override {
        Calls().push_back("cell " + std::to_string(index0) + " list " + std::to_string(listId));
    }
};
LAYER_REGISTER_CLASS(HostCellProbe);

class Receiver : public Tavu::DialogCloseReceiver {
public:
    int reports = 0;
    // Counts calls, so a missing report and a double one can be told apart.
    void OnCloseFromHost() override { ++reports; }
};

// The prefabs the tests are timed against. "t/view" has clips, while "t/plain" has none and so
// shows the empty animation. In "t/anim" Grow leaves only by a trigger and Harvest goes on to Idle
// by itself. The effect object starts inactive, so its test decides when it plays.
constexpr std::string_view kCatalogue = R"(
prefabs { path: "t/view" binder: "ViewEnvoy" class_name: "ClipProbe"
          clips { name: "open" length: 0.5 events { time: 0.25 method: "OnHit" } }
          clips { name: "close" length: 0.3 } clips { name: "LoseFocus" length: 0.2 } }
prefabs { path: "t/plain" binder: "ViewEnvoy" class_name: "ClipProbe" }
prefabs { path: "t/anim" children { name: "ani" components: "AniClipEventHandler"
            clips { name: "Grow" length: 0.5 events { time: 0.4 method: "OnHit" } }
            clips { name: "Idle" length: 1 loop: true } clips { name: "Mature" length: 1 }
            transitions { from: "Grow" trigger: "Grow2Mature" to: "Mature" }
            clips { name: "Harvest" length: 0.2 next: "Idle" } }
          binder: "ScriptEnvoy" class_name: "ClipProbe" }
prefabs { path: "t/fx" children { name: "fx" components: "ParticleSystem" duration: 0.5 inactive: true } }
prefabs { path: "t/list" children { name: "grid" components: "GridView" cell_prefab: "t/cell" } }
prefabs { path: "t/cell" binder: "ScriptEnvoy" class_name: "HostCellProbe" }
)";

class HostTimeModel : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        Calls().clear();
    }
    // Tweens and the dialog stack are global. They are cleared before the base takes the scene
    // down, because leftover tween callbacks would refer to local variables of a test that is
    // over.
    void TearDown() override {
        Tavu::Tween::KillAll();
        Tavu::DialogMgr::Ins()->Reset();
        HostFixture::TearDown();
    }
    // Places the object in the dialog layer, so it is active in the scene and its clips advance
    // with the engine's frames.
    static Tavu::GameObject* Make(std::string_view path) {
        return Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, DefaultSceneObjectInfo::LayoutDialogTrans);
    }
    static Tavu::ViewEnvoy* EnvoyOf(Tavu::GameObject* g) { return g->GetComponent<Tavu::ViewEnvoy>(); }
};

// At double rate the 0.5 s clip takes 0.25 s, which is 15 frames, and its event at 0.25 s falls
// after 7.5 frames. After 14 frames the event has come but not the end; the fifteenth brings the
// end. A clip name that does not exist has length 0 and is no error.
TEST_F(HostTimeModel, ClipStartsInsideTheCallAndEndsFromATickAfterItsLength) {
    auto* g = Make("t/view");
    auto* envoy = EnvoyOf(g);
    ASSERT_TRUE(envoy->HasAnimator());
    EXPECT_DOUBLE_EQ(envoy->GetDefaultOpenCloseAni(true), 0.5);
    EXPECT_DOUBLE_EQ(envoy->GetAniLength("LoseFocus"), 0.2);
    EXPECT_DOUBLE_EQ(envoy->GetAniLength("missing"), 0);
    envoy->PlayOpenAni(2);  // 0.25 s at double rate
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open pre"}));
    Tavu::Engine::Frames(14, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open pre", "event OnHit"}));
    Tavu::Engine::Frame(kFrame);
    EXPECT_EQ(Calls().back(), "open aft");
}

// Even with nothing to play, the end comes with a tick. Callers can rely on the call returning
// before the end is reported, with or without an animator.
TEST_F(HostTimeModel, EmptyAnimationEndsAtTheNextTickNotInsideTheCall) {
    auto* envoy = EnvoyOf(Make("t/plain"));
    EXPECT_FALSE(envoy->HasAnimator());
    envoy->PlayCloseAni(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"close pre"}));
    Tavu::Engine::Frame(kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"close pre", "close aft"}));
}

// The order is the reverse of the calls: "t/view" has no RegainFocus clip, so that one ends at the
// first tick, while LoseFocus runs for 12 frames. Neither reports a start.
TEST_F(HostTimeModel, FocusClipsReportOnlyTheirEnd) {
    auto* envoy = EnvoyOf(Make("t/view"));
    envoy->PlayCloseAni(1, "LoseFocus");
    envoy->PlayOpenAni(1, "RegainFocus");
    EXPECT_TRUE(Calls().empty());
    Tavu::Engine::Frames(13, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"RegainFocus", "LoseFocus"}));
}

TEST_F(HostTimeModel, DeactivationAndDestructionCancelClipsWithoutTheirEnds) {
    auto* g = Make("t/view");
    EnvoyOf(g)->PlayOpenAni(1);
    // Switching the object off drops the running clip, and switching it on again does not resume
    // it. The 40 frames would have covered the whole half second.
    g->SetActive(false);
    g->SetActive(true);
    Tavu::Engine::Frames(40, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open pre"}));
    EnvoyOf(g)->PlayCloseAni(1);
    // Destroyed while its close runs, so "close pre" stays without its end.
    g->Destroy();
    Tavu::Engine::Frames(40, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open pre", "close pre"}));
}

// Clips of one envoy are told apart by their argument: a and b run side by side, while a second
// clip for a takes the place of the first. Both strings outlive the frames below, as the probe
// reads them through the pointer.
TEST_F(HostTimeModel, NewClipForTheSameArgumentReplacesTheRunningOne) {
    auto* envoy = EnvoyOf(Make("t/view"));
    std::string a = "a", b = "b";
    envoy->PlayCloseAni(1, {}, &a);
    envoy->PlayOpenAni(1, {}, &b);
    // At speed 100 the half second shrinks to 0.005 s, less than a frame. Event and end then fall
    // into the same tick, the event first, well before those of b.
    envoy->PlayOpenAni(100, {}, &a);  // replaces a's close: it reports no end
    Tavu::Engine::Frames(40, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"close pre a", "open pre b", "open pre a", "event OnHit",
                                                 "open aft a", "event OnHit", "open aft b"}));
}

// Open and close exclude each other for the same argument: starting one finishes the other at
// once, with its end report, so the reports stay paired. Focus clips are outside this rule and go
// on.
TEST_F(HostTimeModel, NewOpenOrCloseEndsTheViewsRunningOneFirst) {
    auto* envoy = EnvoyOf(Make("t/view"));
    envoy->PlayOpenAni(1);
    envoy->PlayCloseAni(1, "LoseFocus");  // focus clips run beside it
    Tavu::Engine::Frames(3, kFrame);
    envoy->PlayCloseAni(1);  // the open ends inside the call, before the close starts
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open pre", "open aft", "close pre"}));
    ASSERT_EQ(envoy->requests.size(), 2u);  // only what still runs
    EXPECT_EQ(envoy->requests[0].clip, "LoseFocus");
    EXPECT_EQ(envoy->requests[1].clip, "close");
    // LoseFocus began three frames before the close and takes 12 frames, so it ends 9 frames into
    // this run. The close takes all 18 and reports last.
    Tavu::Engine::Frames(18, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open pre", "open aft", "close pre", "LoseFocus", "close aft"}));
    EXPECT_TRUE(envoy->requests.empty());
}

TEST_F(HostTimeModel, ClipStartedByAnEndReportAdvancesFromTheNextFrame) {
    auto* envoy = EnvoyOf(Make("t/plain"));
    envoy->PlayOpenAni(1);
    Tavu::Engine::Frame(kFrame);  // ends; nothing more this frame
    envoy->PlayCloseAni(1);
    // Open pre, open aft and close pre: the close has begun, but its end waits for the next tick.
    EXPECT_EQ(Calls().size(), 3u);
    Tavu::Engine::Frame(kFrame);
    EXPECT_EQ(Calls().back(), "close aft");
}

TEST_F(HostTimeModel, AnimatorStatesTransitionsLoopsAndClipEvents) {
    auto* g = Make("t/anim");
    auto* ani = g->FindChild("ani")->GetComponent<Tavu::Animator>();
    ASSERT_NE(ani, nullptr);
    EXPECT_DOUBLE_EQ(Tavu::QZ::GetAniClipLength(ani, "Grow"), 0.5);
    // A null animator is allowed here and has length 0, the same answer as a missing clip in the
    // envoy.
    EXPECT_DOUBLE_EQ(Tavu::QZ::GetAniClipLength(nullptr, "Grow"), 0);
    ani->Play("Grow");
    // Set at the very start, the trigger waits for Grow to end. At 24 frames (0.4 s) the event has
    // fired and Grow still holds; at 30 frames the state becomes Mature and the trigger is used
    // up.
    ani->SetTrigger("Grow2Mature");
    Tavu::Engine::Frames(24, kFrame);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"event OnHit"}));  // through the handler to the bound object
    EXPECT_TRUE(ani->IsInState("Grow"));
    Tavu::Engine::Frames(6, kFrame);
    EXPECT_TRUE(ani->IsInState("Mature"));
    EXPECT_FALSE(ani->HasTrigger("Grow2Mature"));
    Tavu::QZ::PlayAnimation(ani, "Harvest", 0);
    // Harvest takes 12 frames, so one more is enough to be in its follower Idle.
    Tavu::Engine::Frames(13, kFrame);
    EXPECT_TRUE(ani->IsInState("Idle"));
    // Two full rounds of the one-second Idle: a looping clip neither leaves its state nor stops
    // playing.
    Tavu::Engine::Frames(120, kFrame);
    EXPECT_TRUE(ani->IsInState("Idle"));
    EXPECT_TRUE(ani->IsPlaying());  // loops
}

TEST_F(HostTimeModel, ClipEventWithoutReceiverIsAnErrorRecord) {
    // A bare object with no script bound to it, so the event finds nobody to take it.
    auto* g = Tavu::GameObject::Create("bare", nullptr).get();
    auto* ani = g->AddComponent<Tavu::Animator>();
    // The event lies at 0.05 s, the third frame, and the clip ends at 0.1 s, so ten frames cover
    // both. The lost event must leave a record that names the event and the object.
    ani->clips.Add({"a", 0.1, {{0.05, "Nope"}}, false, "", ""});
    ani->Play("a");
    Tavu::Engine::Frames(10, kFrame);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "AnimationEvent 'Nope' has no receiver at bare"));
}

TEST_F(HostTimeModel, ParticlePlaysForItsDurationWhileActive) {
    auto* fx = Make("t/fx")->FindChild("fx");
    auto* p = fx->GetComponent<Tavu::ParticleSystem>();
    EXPECT_FALSE(p->IsPlaying());  // inactive object
    fx->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    // The half second is 30 frames, counted from the activation. The checks at 29 and 31 frames
    // leave room for rounding on the last one.
    Tavu::Engine::Frames(29, kFrame);
    EXPECT_TRUE(p->IsPlaying());
    Tavu::Engine::Frames(2, kFrame);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(HostTimeModel, TweensReachTheirEndWithStepAndCompletionCallbacks) {
    auto g = Tavu::GameObject::Create("target", nullptr);
    auto* img = g->AddComponent<Tavu::UI::UIImage>();
    auto* txt = g->AddComponent<Tavu::UI::UIText>();
    int steps = 0;
    std::vector<std::string> done;
    Tavu::DOAnchorPos(g->transform(), {100, 0}, 1)->OnUpdate([&] { ++steps; }).OnComplete([&] { done.push_back("move"); });
    // The delay comes before the fade and adds to it: the fade starts at 0.5 s and ends at 1 s,
    // together with the move.
    Tavu::DOFade(img, 0, 0.5)->SetDelay(0.5).OnComplete([&] { done.push_back("fade"); });
    Tavu::DOFillAmount(img, 0.25, 0.5);
    Tavu::DOSizeDelta(g->transform(), {10, 20}, 0.5);
    Tavu::DOText(txt, "满员了", 0.3);
    // At half a second the move is halfway, at 50 of 100, and the three shorter tweens have
    // reached their ends.
    Tavu::Engine::Frames(30, kFrame);
    EXPECT_NEAR(g->transform()->anchoredPosition.x, 50, 1e-6);
    EXPECT_DOUBLE_EQ(img->color.a, 1);  // still in its delay
    EXPECT_EQ(txt->text, "满员了");
    EXPECT_DOUBLE_EQ(img->fillAmount, 0.25);
    EXPECT_EQ(g->transform()->sizeDelta, (Tavu::Vector2{10, 20}));
    Tavu::Engine::Frames(31, kFrame);
    EXPECT_EQ(g->transform()->anchoredPosition, (Tavu::Vector2{100, 0}));
    EXPECT_DOUBLE_EQ(img->color.a, 0);
    // Both tweens end at one second; the move was made first and reports first.
    EXPECT_EQ(done, (std::vector<std::string>{"move", "fade"}));
    // The 61st frame adds no step, because the move is complete after 60.
    EXPECT_EQ(steps, 60);
}

TEST_F(HostTimeModel, TweenOfADestroyedTargetIsKilled) {
    auto g = Tavu::GameObject::Create("target", nullptr);
    bool completed = false;
    // The handle is kept to ask about the tween after its target is gone.
    auto t = Tavu::DOLocalMove(g->transform(), {1, 1, 1}, 0.5);
    t->OnComplete([&] { completed = true; });
    // Destroying the target ends the tween without its completion, so callbacks do not run for an
    // object that no longer exists.
    g->Destroy();
    Tavu::Engine::Frames(40, kFrame);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(HostTimeModel, SequenceRunsItsPartsInOrder) {
    auto g = Tavu::GameObject::Create("target", nullptr);
    std::vector<std::string> order;
    auto s = Tavu::Sequence::Create();
    s->Append(Tavu::DOLocalMove(g->transform(), {10, 0, 0}, 0.5));
    // Reads the position inside the callback: 10.0 shows that the move has set its final value
    // before the next part begins.
    s->AppendCallback([&] { order.push_back("after move " + RealText(g->transform()->localPosition.x)); });
    s->AppendInterval(0.5);
    s->AppendCallback([&] { order.push_back("after wait"); });
    s->OnComplete([&] { order.push_back("done"); });
    // One frame short of a second: the move and its callback are done, but the interval still
    // runs. Two frames later the last callback and the completion come together, in this order.
    Tavu::Engine::Frames(59, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"after move 10.0"}));
    Tavu::Engine::Frames(2, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"after move 10.0", "after wait", "done"}));
}

TEST_F(HostTimeModel, LayoutTweenPlaysForwardsAndBackwards) {
    auto g = Tavu::GameObject::Create("slide", nullptr);
    auto* t = g->AddComponent<Tavu::TweenAnimation>();
    t->duration = 0.5;
    t->PlayForward();
    Tavu::Engine::Frames(31, kFrame);
    EXPECT_DOUBLE_EQ(t->progress(), 1);
    // Runs back from the end at the same rate, so 15 frames take away 0.25 / 0.5, half of the way.
    t->PlayBackwards();
    Tavu::Engine::Frames(15, kFrame);
    EXPECT_NEAR(t->progress(), 0.5, 1e-9);
    Tavu::Engine::Frames(16, kFrame);
    EXPECT_DOUBLE_EQ(t->progress(), 0);
}

TEST_F(HostTimeModel, ListFillsShownCellsWithZeroBasedIndexAndListId) {
    auto* grid = Make("t/list")->FindChild("grid")->GetComponent<Tavu::ScrollList>();
    ASSERT_TRUE(grid->grid);
    grid->listId = 7;
    // The cells are filled inside the call, with no frame needed, and each is told its index and
    // the list's id.
    grid->SetListItemCount(3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cell 0 list 7", "cell 1 list 7", "cell 2 list 7"}));
    Calls().clear();
    // Narrowing the window reports cell 1 once, and the refresh of index 1 reports it a second
    // time, hence the two equal entries.
    grid->SetViewWindow(1, 1);
    grid->RefreshItemByItemIndex(0);  // not shown: nothing
    grid->RefreshItemByItemIndex(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cell 1 list 7", "cell 1 list 7"}));
    EXPECT_EQ(grid->ShownIndexes(), (std::vector<int>{1}));
    // The pair 0 and -1 is not an empty window: with two items, cell 1 is still shown. Cell 2 is
    // hidden because the count dropped, yet its object is kept for reuse.
    grid->SetViewWindow(0, -1);
    grid->SetListItemCount(2);
    EXPECT_EQ(grid->CellObjectCount(), 3);  // reused, not made again
    EXPECT_NE(grid->ShownCell(1), nullptr);
    EXPECT_EQ(grid->ShownCell(2), nullptr);
    std::vector<double> seen;
    grid->AddScrollListener([&](Tavu::Vector2 p) { seen.push_back(p.y); });
    grid->SetVerticalNormalizedPosition(0.25);
    EXPECT_EQ(seen, (std::vector<double>{0.25}));
}

TEST_F(HostTimeModel, DialogStackMakesAtOnceAndReportsTheCloseAtTheNextTick) {
    auto* stack = Tavu::DialogMgr::Ins();
    Receiver r;
    // Lies in the view layer behind the dialogs and serves to test whether input gets past the
    // pop-up.
    auto button = Tavu::GameObject::Create("behind", DefaultSceneObjectInfo::LayoutViewTrans->gameObject());
    auto* click = button->AddComponent<Tavu::UIEventListener>();
    int id = stack->Push([] { return Make("t/plain")->transform(); }, 0, true, true, &r);
    ASSERT_NE(stack->Find(id), nullptr);
    Tavu::GameObject* popup = stack->Find(id)->object.get();
    EXPECT_EQ(popup->Path(), "Canvas/LayoutDialog/plain");
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), 1);  // the backdrop just below it
    EXPECT_FALSE(click->Click());                       // input blocked behind the pop-up
    stack->CloseById(id);
    EXPECT_TRUE(popup->destroyed());
    EXPECT_EQ(r.reports, 0);
    // The input block goes with the close itself and does not wait for the report at the next
    // tick.
    EXPECT_TRUE(click->Click());
    Tavu::Engine::Frame(kFrame);
    EXPECT_EQ(r.reports, 1);
    // A further tick must not repeat the report.
    Tavu::Engine::Frame(kFrame);
    EXPECT_EQ(r.reports, 1);
}

// The stack keeps only a plain pointer to the receiver, whose owner may free it at any time. Here
// it is gone before the tick that would have reported the close, so that tick has to leave it
// alone.
TEST_F(HostTimeModel, DialogStackForgetsADestroyedReceiver) {
    auto* stack = Tavu::DialogMgr::Ins();
    auto r = std::make_unique<Receiver>();
    int id = stack->Push([] { return Make("t/plain")->transform(); }, 1, false, false, r.get());
    Tavu::GameObject* popup = stack->Find(id)->object.get();
    EXPECT_EQ(popup->transform()->localScale, (Tavu::Vector3{0, 0, 0}));  // shows with its animation
    popup->Destroy();  // from outside: counts as closed
    r.reset();
    Tavu::Engine::Frames(2, kFrame);
    // The entry is dropped although CloseById was not called; the destroyed object was enough.
    EXPECT_EQ(stack->Find(id), nullptr);
}

}  // namespace
}  // namespace layer
