// Toggle buttons, their groups and the filter panel.
#include "prepare_require/Base/ControllerPannelWidget.h"
#include "prepare_require/Base/ToggleBtn.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

// Counts the calls to the overridden refresh, so the panel test can tell one refresh for a whole
// batch from one per toggle.
class CountingPanel : public ControllerPannelWidgetBase {
    LAYER_CLASS(CountingPanel)
public:
    int refreshes = 0;
    void ControllerPannelRefresh() override { ++refreshes; }
};
LAYER_REGISTER_CLASS(CountingPanel);

constexpr std::string_view kCatalogue = R"(
prefabs { path: "t/toggles"
  children { name: "t1" binder: "ScriptController" class_name: "ToggleBtn" children { name: "btn" components: "UIImage" } }
  children { name: "t2" binder: "ScriptController" class_name: "ToggleBtn" children { name: "btn" components: "UIImage" } }
  children { name: "t3" binder: "ScriptController" class_name: "ToggleBtnWithName" } }
prefabs { path: "t/panel" binder: "ScriptController" class_name: "CountingPanel" }
)";

// Each test starts with three toggles that were never set and belong to no group. A test that
// needs a group calls Group() itself, after SetUp has filled t.
class Toggles : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        root = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/toggles", nullptr);
        for (const char* n : {"t1", "t2", "t3"}) {
            auto* x = dynamic_cast<ToggleBtn*>(root->FindChild(n)->GetComponent<Tavu::ScriptEnvoy>()->CacheTable());
            // n is captured by value and points to a string literal, so it stays valid after the
            // loop. Each event reads like "t1 on", which lets the tests check the order as well as
            // the count.
            x->SetToggleEvent([this, n](ToggleBtn*, bool on) { events.push_back(std::string(n) + (on ? " on" : " off")); });
            t.push_back(x);
        }
    }
    void Group(bool allowAllDim = false, bool canRepeat = false) {
        group = std::make_shared<ToggleBtnGroup>(allowAllDim, canRepeat);
        for (ToggleBtn* x : t) x->AddGroup(group);
    }
    static bool Checked(ToggleBtn* x) { return x->check->activeSelf(); }

    Tavu::GameObject* root = nullptr;
    // Plain pointers to toggles that the host frees with their objects, so an entry must not be
    // used once its object is destroyed and a frame has run.
    std::vector<ToggleBtn*> t;
    std::shared_ptr<ToggleBtnGroup> group;
    Lines events;
};

TEST_F(Toggles, AloneAClickSwitchesWithLookAndCallback) {
    // isOn has three states: empty for never set, then on or off. The group tests below depend on
    // empty not counting as off.
    EXPECT_FALSE(t[0]->isOn.has_value());
    EXPECT_FALSE(Checked(t[0]));
    t[0]->btn->Click();
    EXPECT_TRUE(Checked(t[0]));
    EXPECT_EQ(t[0]->btn->gameObject()->GetComponent<Tavu::UI::UIImage>()->color.a, 0);
    t[0]->btn->Click();
    EXPECT_FALSE(Checked(t[0]));
    EXPECT_EQ(t[0]->btn->gameObject()->GetComponent<Tavu::UI::UIImage>()->color, (Tavu::Color{1, 1, 1, 1}));
    EXPECT_EQ(events, (Lines{"t1 on", "t1 off"}));
}

TEST_F(Toggles, FirstSelectionSwitchesOffEveryNeverSetToggleFirst) {
    Group();
    // t1 and t3 are still unset, so both report off before t2 reports on.
    t[1]->SetToogle(true);
    EXPECT_EQ(events, (Lines{"t1 off", "t3 off", "t2 on"}));
    EXPECT_EQ(group->curToggle(), t[1]);
}

TEST_F(Toggles, DefaultGroupKeepsOneOnLikeTabs) {
    Group();
    t[0]->SetToogle(true);
    events.clear();
    t[0]->btn->Click();  // the one that is on: nothing
    t[0]->SetToogle(true);
    EXPECT_TRUE(events.empty());
    // Only t1 reports off: t3 was already switched off by the first selection, and without
    // canRepeat it isn't told again.
    t[1]->btn->Click();
    EXPECT_EQ(events, (Lines{"t1 off", "t2 on"}));
    EXPECT_FALSE(Checked(t[0]));
}

TEST_F(Toggles, CanRepeatSwitchesOffAgainWhatIsOff) {
    Group(false, true);
    t[0]->SetToogle(true);
    events.clear();
    // t3 has been off since the first selection, yet with canRepeat it reports off a second time.
    t[1]->SetToogle(true);
    EXPECT_EQ(events, (Lines{"t1 off", "t3 off", "t2 on"}));
}

TEST_F(Toggles, AllowAllDimLetsTheCurrentOneGoOffAndOnAgain) {
    Group(true);
    t[0]->SetToogle(true);
    events.clear();
    t[0]->btn->Click();
    t[0]->btn->Click();
    EXPECT_EQ(events, (Lines{"t1 off", "t1 on"}));
    EXPECT_EQ(group->curToggle(), t[0]);
}

TEST_F(Toggles, ShowChangesTheLooksOnlyAndTheNameShowsWhileOn) {
    Group();
    // No callback runs, but the group still takes t3 as its current toggle.
    t[2]->SetToggleShow(true);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Checked(t[2]));
    EXPECT_TRUE(dynamic_cast<ToggleBtnWithName*>(t[2])->LabelT->activeSelf());
    EXPECT_EQ(group->curToggle(), t[2]);
    t[0]->SetToggleShow(true);
    EXPECT_FALSE(dynamic_cast<ToggleBtnWithName*>(t[2])->LabelT->activeSelf());
    EXPECT_TRUE(events.empty());
}

TEST_F(Toggles, DisabledToggleKeepsItsStateButOthersStillGoOff) {
    Group();
    t[0]->SetToogle(true);
    t[1]->SetEnabled(false);
    events.clear();
    // The disabled t2 neither reports on nor shows its check, yet the group makes it current and
    // t1 goes off.
    t[1]->SetToogle(true);
    EXPECT_EQ(events, (Lines{"t1 off"}));
    EXPECT_FALSE(Checked(t[1]));
    EXPECT_EQ(group->curToggle(), t[1]);
}

TEST_F(Toggles, DestroyedCurrentToggleIsForgottenAndTheOthersStillSwitch) {
    Group();
    t[0]->SetToogle(true);
    events.clear();
    root->FindChild("t1")->Destroy();
    Tavu::Engine::Frames(1);  // the host frees the toggle with its object at its safe point
    EXPECT_EQ(group->curToggle(), nullptr);
    EXPECT_EQ(group->ToggleArr(), (std::vector<ToggleBtn*>{t[1], t[2]}));
    t[1]->SetToogle(true);
    EXPECT_EQ(events, (Lines{"t2 on"}));  // t3 is off already
    EXPECT_EQ(group->curToggle(), t[1]);
    // Destroyed while off: the walk skips it as well.
    root->FindChild("t3")->Destroy();
    Tavu::Engine::Frames(1);
    events.clear();
    t[1]->btn->Click();
    EXPECT_TRUE(events.empty());  // still the one that is on
}

TEST_F(Toggles, ACallbackDestroyingAnotherToggleStopsItsSwitch) {
    Group(false, true);
    // This replaces the callback from SetUp, so it has to record its own events. Nothing is set
    // yet, so the walk starts with t1, whose off destroys t2 before its turn. That is why "t2 off"
    // is missing while t3 still goes on.
    t[0]->SetToggleEvent([this](ToggleBtn*, bool on) {
        events.push_back(on ? "t1 on" : "t1 off");
        if (!on) root->FindChild("t2")->Destroy();
    });
    t[2]->SetToogle(true);
    EXPECT_EQ(events, (Lines{"t1 off", "t3 on"}));
}

TEST_F(Toggles, PanelRefreshesOnEveryToggleAndOnceForAll) {
    auto* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/panel", nullptr);
    auto* panel = dynamic_cast<CountingPanel*>(g->GetComponent<Tavu::ScriptEnvoy>()->CacheTable());
    ASSERT_NE(panel->toggleGrass, nullptr);
    panel->toggleGrass->SetToogle(true);
    EXPECT_EQ(panel->refreshes, 1);
    // All four toggles end up on, but the count rises only from 1 to 2.
    panel->Allbtn->Click();
    EXPECT_EQ(panel->refreshes, 2);
    for (ToggleBtn* x : {panel->toggleFruit, panel->toggleFlower, panel->toggleGrass, panel->toggleMushroom})
        EXPECT_TRUE(x->isOn.value_or(false));
}

}  // namespace
}  // namespace layer
