// The small shared widgets: countdown block, lock tip, attribute row, tab
// group, emote bubble, check-in reminder.
#include <cmath>
#include <limits>

#include "cfg_msg/checkin.pb.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "system/ComWidget/CheckinRewardCell.h"
#include "system/Lobby/CheckinDialog.h"
#include "cfg_msg/item.pb.h"
#include "system/ComWidget/CheckinTipWidget.h"
#include "system/ComWidget/LockTipWidget.h"
#include "system/ComWidget/PropertyWidget.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/ComWidget/ToggleGroup.h"
#include "system/ComWidget/UIEmojiWidget.h"
#include "system/Data/GameData.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"

namespace layer::itemstest {
namespace {

// Shared by the probes, the tab listeners and the tests, so one list shows the order of calls
// across objects. Being static it outlives each fixture, and a test that compares it whole must
// know what was written before its own first step.
Lines& Journal() {
    static Lines j;
    return j;
}

// A tab's bound object.
class TabProbe : public Object, public ToggleGroupTab {
    LAYER_CLASS(TabProbe)
public:
    // Kept from Init so that Refresh can say which tab it belongs to. It is 0 until then, so a tab
    // refreshed without a number would show up as "refresh 0".
    int number = 0;
    void Init(int index) override {
        number = index;
        Journal().push_back("init " + std::to_string(index));
    }
    void Refresh() override { Journal().push_back("refresh " + std::to_string(number)); }
};
LAYER_REGISTER_CLASS(TabProbe);

// Stands in for the check-in dialog's reward cell.
class RewardCellProbe : public Object, public CheckinRewardCell {
    LAYER_CLASS(RewardCellProbe)
public:
    // Writes one line per call, for example "reward 7 x3 prize" for item 7, amount 3 and the prize
    // flag. CheckinTip::RewardLine builds the same text from a configuration row, so the two
    // formats must change together.
    void Refresh(std::int32_t itemId, std::int64_t num, bool prize) override {
        Journal().push_back("reward " + std::to_string(itemId) + " x" + std::to_string(num) + (prize ? " prize" : ""));
    }
};
LAYER_REGISTER_CLASS(RewardCellProbe);

// Three tabs, the second without a bound object, and a stray child that is
// no tab; a check-in tip whose reward cell is the probe.
constexpr std::string_view kTestPrefabs = R"(
prefabs { path: "t/tabs" binder: "ScriptController" class_name: "ToggleGroup"
  children { name: "tabs" components: "CusUIToggleGroup"
    children { name: "t1" components: "CusUIToggle" binder: "ScriptController" class_name: "TabProbe" }
    children { name: "t2" components: "CusUIToggle" }
    children { name: "note" components: "UIText" }
    children { name: "t3" components: "CusUIToggle" binder: "ScriptController" class_name: "TabProbe" } } }
prefabs { path: "t/checkin" binder: "ScriptEnvoy" class_name: "CheckinTipWidget"
  tuning { key: "ColorNext" value: "00000080" } tuning { key: "ColorToday" value: "FF0000FF" }
  children { name: "text" components: "UIText" }
  children { name: "envoy_item" binder: "ViewEnvoy" class_name: "RewardCellProbe" }
  children { name: "btn_click" components: "Button" } })";

// Base of the widget tests: adds the two test prefabs to what ItemsFixture sets up and keeps the
// journal empty between tests. Widgets come from real prefabs through Make, so their waking and
// field binding run as part of the test.
class SmallWidgets : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs with its prefabs
        // missing.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(kTestPrefabs, "widget tests"));
        Journal().clear();
    }
    void TearDown() override {
        // The base goes first, so anything written to the journal during its teardown is cleared
        // as well.
        ItemsFixture::TearDown();
        Journal().clear();
    }
    // Creates the prefab without a parent and casts the object its envoy holds to T. The result is
    // null when no object was made, when it has no ScriptEnvoy, or when the bound object is of
    // another class; callers assert on it before use.
    template <typename T>
    static T* Make(std::string_view path) {
        Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, nullptr);
        auto* envoy = g ? g->GetComponent<Tavu::ScriptEnvoy>() : nullptr;
        return envoy ? dynamic_cast<T*>(envoy->CacheTable()) : nullptr;
    }
};

TEST_F(SmallWidgets, CountdownShowsTheTimeInBothLabelsAndTheSharesOnTheBars) {
    auto* w = Make<TimerWidget>("prefabs/ui/common/widget/TimerWidget");
    ASSERT_NE(w, nullptr);
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds: from an hour up the seconds are dropped.
    // 125 gives 2 minutes and 5 seconds, and 0 still shows both parts rather than an empty label.
    for (const Case& c : {Case{3600 + 120 + 5, "1时2分"}, Case{125, "2分5秒"}, Case{0, "0分0秒"}}) {
        w->TimeLabelShow(c.seconds);
        EXPECT_EQ(w->preTimerLabel->text, c.text) << c.seconds;
        EXPECT_EQ(w->aftTimerLabel->text, c.text) << c.seconds;
    }
    // With one argument both bars take the same share; the second argument, below, sets the added
    // bar apart.
    w->TimeProgressShow(0.4);
    EXPECT_EQ(w->timerProgress->value, 0.4);
    EXPECT_EQ(w->timerProgressAdd->value, 0.4);
    w->TimeProgressShow(0.25, 0.75);
    EXPECT_EQ(w->timerProgress->value, 0.25);
    EXPECT_EQ(w->timerProgressAdd->value, 0.75);
    // A pending speed-up past the end, or a share that is no number, never
    // leaves the bar's range.
    w->TimeProgressShow(std::numeric_limits<double>::quiet_NaN(), 1.5);
    // NaN is shown as 0 and 1.5 is cut to 1. A NaN passed through would fail here too, since it
    // equals nothing.
    EXPECT_EQ(w->timerProgress->value, 0);
    EXPECT_EQ(w->timerProgressAdd->value, 1);

    EXPECT_TRUE(w->accBtn->Click());  // no action yet: nothing
    int runs = 0;
    // The action holds a reference to the local counter, so it must not run after this test's
    // scope ends.
    w->TimerWidgetInit([&] { ++runs; });
    w->accBtn->Click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(SmallWidgets, LockTipShowsTheIconAndItsRoomOnlyWhenLocked) {
    auto* w = Make<LockTipWidget>("prefabs/ui/common/widget/LockTipWidget");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HorizontalAdd, 36);
    // A text of its own beforehand, so that a call that leaves the label alone can be told from
    // one that clears it.
    w->text->text = "before";
    // Not locked: the whole object is hidden, and the new text and the icon flag are both passed
    // over, which is why the image is still active below.
    w->LockTipInit(false, "ignored", false);
    EXPECT_FALSE(w->sceneObject->activeSelf());
    EXPECT_EQ(w->text->text, "before");
    EXPECT_TRUE(w->image->activeSelf());

    // Locked but without an icon: the image goes off and the extra width drops to 0, so the text
    // keeps no gap for it.
    w->LockTipInit(true, "3级解锁", false);
    EXPECT_TRUE(w->sceneObject->activeSelf());
    EXPECT_EQ(w->text->text, "3级解锁");
    EXPECT_FALSE(w->image->activeSelf());
    EXPECT_EQ(w->sf_base->HorizontalAdd, 0);

    // The previous call hid the image and took its room away, so this one proves that both are put
    // back, the room from the widget's own 36.
    w->LockTipInit(true, "5级解锁");  // lock absent: locked
    EXPECT_TRUE(w->image->activeSelf());
    EXPECT_EQ(w->sf_base->HorizontalAdd, 36);
}

TEST_F(SmallWidgets, AttributeRowShowsColourNameValueAndGain) {
    auto* w = Make<PropertyWidget>("prefabs/ui/common/widget/PropertyWidget");
    ASSERT_NE(w, nullptr);
    w->PropertyWidgetInit(Enum::GameDefineData::Attribute::Knowledge, 12, 0);
    EXPECT_EQ(w->attribute, 5);
    // Colour channels run from 0 to 1, so the byte values are divided by 255 exactly as the
    // widget's colour must be for this equality to hold.
    EXPECT_EQ(w->frameImg->color, (Tavu::Color{111 / 255.0, 131 / 255.0, 194 / 255.0, 1}));
    EXPECT_EQ(w->proLabel->text, VeltaraTool::GameAtrStr(5));
    // Without this the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(w->proLabel->text.empty());
    EXPECT_EQ(w->curProNum->text, "12");
    // A gain of 0 is still written, with its sign.
    EXPECT_EQ(w->upnum->text, "+0");
    EXPECT_EQ(Errors(), Lines{});

    // An attribute the game does not have: the frame keeps its colour.
    const Tavu::Color before = w->frameImg->color;
    // The missing colour does not stop the rest of the row: the gain is still written, and the
    // error names the attribute.
    w->PropertyWidgetInit(9, 3, 2);
    EXPECT_EQ(w->frameImg->color, before);
    EXPECT_EQ(w->upnum->text, "+2");
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().front(), "PropertyWidget.PropertyWidgetInit: no colour of attribute 9");
}

// Puts two listeners on a fresh group, a member function bound to the fixture and then a static
// one, so the tests can see both kinds of callback and their order.
class TabGroup : public SmallWidgets {
protected:
    void SetUp() override {
        SmallWidgets::SetUp();
        // Making the group already wakes it, so the "init" lines are in the journal before the
        // test body starts. The waking test reads them; the others clear the journal first.
        group = Make<ToggleGroup>("t/tabs");
        ASSERT_NE(group, nullptr);
        group->Register(ToggleGroup::Callback::Bind<&TabGroup::Heard>(this));
        group->Register(ToggleGroup::Callback::Bind<&TabGroup::HeardFree>());
    }
    void Heard(int index) { Journal().push_back("switch " + std::to_string(index)); }
    static void HeardFree(int index) { Journal().push_back("free " + std::to_string(index)); }
    // Tab numbers start at 1 and the array at 0. A number outside the group throws from at()
    // instead of reading past the end.
    [[nodiscard]] Veltara::CusUIToggle* Tab(int i) const { return group->ToggleArr.at(i - 1).get(); }
    // One flag per tab in tab order, so a single comparison covers the whole group.
    [[nodiscard]] std::vector<bool> Clickable() const {
        std::vector<bool> out;
        for (const auto& t : group->ToggleArr) out.push_back(t->interactable);
        return out;
    }
    ToggleGroup* group = nullptr;
};

TEST_F(TabGroup, WakingNumbersTheTabsInChildOrderAndTurnsThemAllOff) {
    // The bound tabs get their numbers; the plain tab and the stray child none.
    EXPECT_EQ(Journal(), (Lines{"init 1", "init 3"}));
    // The plain tab still takes its place in the count, so the last bound tab is number 3, not 2.
    // The stray child takes none and is reported as an error.
    ASSERT_EQ(group->ToggleArr.size(), 3u);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Tab(i)->isOn()) << i;
    // No tab is current until the first On.
    EXPECT_FALSE(group->index.has_value());
    EXPECT_EQ(Errors(), Lines{"ToggleGroup.Awake: a tab without a toggle at tabs/tabs/note"});
    Journal().clear();
    group->RefreshAllSimple();
    EXPECT_EQ(Journal(), (Lines{"refresh 1", "refresh 3"}));
}

TEST_F(TabGroup, OnSwitchesOnceAndATabAlreadyOnSwitchesNobody) {
    Journal().clear();
    group->On(2);
    // Listeners run in the order they registered, once each.
    EXPECT_EQ(Journal(), (Lines{"switch 2", "free 2"}));
    EXPECT_EQ(group->index, 2);
    // The current tab is the one that takes no tap, so the player cannot switch to it again.
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Tab(2)->isOn());
    Journal().clear();
    group->On(2);
    EXPECT_EQ(Journal(), Lines{});

    // The player taps another tab; the current one takes no tap.
    EXPECT_TRUE(Tab(3)->Click());
    // Refused, because the first tap made tab 3 the current one.
    EXPECT_FALSE(Tab(3)->Click());
    EXPECT_EQ(Journal(), (Lines{"switch 3", "free 3"}));
    EXPECT_FALSE(Tab(2)->isOn());
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, true, false}));
    group->On(1);
    EXPECT_EQ(Tab(1)->isOn() + Tab(2)->isOn() + Tab(3)->isOn(), 1);
}

TEST_F(TabGroup, OnWithoutAnIndexIsAnErrorAndChangesNothing) {
    group->On(1);
    // Drops the error the stray child caused at waking, so the exact comparison below sees just
    // the one from this call.
    log.Clear();
    Journal().clear();
    group->On(std::nullopt);
    EXPECT_EQ(Errors(), Lines{"not index"});
    EXPECT_EQ(Journal(), Lines{});
    EXPECT_TRUE(Tab(1)->isOn());
    EXPECT_EQ(group->index, 1);
}

TEST_F(SmallWidgets, EmoteBubbleFollowsItsObjectUntilHidden) {
    auto* w = Make<UIEmojiWidget>("prefabs/ui/common/widget/UIEmojiWidget");
    ASSERT_NE(w, nullptr);
    w->transform->localPosition = {5, 6, 0};
    Frames(2);
    EXPECT_EQ(w->transform->localPosition, (Tavu::Vector3{5, 6, 0}));  // follows nothing: stays

    auto elf = Tavu::GameObject::Create("elf");
    elf->transform()->localPosition = {2, 1, 0};
    // Set before RefreshView, which sizes the icon to its picture. The path passed there has no
    // extension; the widget adds ".png".
    Tavu::QZ::SetPictureSize("sprite/common/common/tip/tip_exchange.png", {48, 40});
    w->RefreshView(elf->transform(), "sprite/common/common/tip/tip_exchange");
    EXPECT_EQ(w->eIcon->sprite, "sprite/common/common/tip/tip_exchange.png");
    EXPECT_EQ(w->eIcon->gameObject()->transform()->sizeDelta, (Tavu::Vector2{48, 40}));
    Frames(1);
    const Tavu::Vector3 over = Tavu::QZ::SwitchPosFromSceneToUI({2, 1, 0});
    EXPECT_EQ(w->transform->localPosition, over);
    // Guards the check above: were the converted place the same as the starting one, a bubble that
    // never moved would pass.
    EXPECT_NE(over, (Tavu::Vector3{5, 6, 0}));

    w->OnHideView();
    // Moved after hiding, so a bubble that still followed would leave its last place.
    elf->transform()->localPosition = {-3, 0, 0};
    Frames(1);
    EXPECT_EQ(w->transform->localPosition, over);
    // A followed object that goes stops the following too.
    w->RefreshView(elf->transform(), "sprite/common/common/tip/tip_exchange");
    Tavu::QZ::Destroy(elf.get());
    Frames(1);
    EXPECT_EQ(w->followSceneTran.get(), nullptr);
    EXPECT_EQ(Errors(), Lines{});
}

class CheckinTip : public SmallWidgets {
protected:
    // The row of the next check-in in this month's rows, or null.
    static const cfg_gen::checkin_row* NextRow() {
        const auto& rows = GameData::GameDefine->GetCheckinCfg();
        // CheckinDays counts the days already claimed, so the next row is one further: 0 looks up
        // row 1, and 40 looks up row 41.
        auto it = rows.find(static_cast<std::int32_t>(GameData::Player->CheckinDays + 1));
        return it == rows.end() ? nullptr : it->second;
    }
    static std::string RewardLine(const cfg_gen::checkin_row& row) {
        return "reward " + std::to_string(row.reward()) + " x" + std::to_string(row.num()) + (row.prize() == 1 ? " prize" : "");
    }
};

TEST_F(CheckinTip, ShowsTodayOrTomorrowAndTheNextRowsRewardAndFollowsCheckins) {
    // The player's state is set before the tip's first refresh in Start, which reads it.
    GameData::Player->IsCheckin = false;
    GameData::Player->CheckinDays = 0;
    auto* w = Make<CheckinTipWidget>("t/checkin");
    ASSERT_NE(w, nullptr);
    Frames(1);  // Start
    ASSERT_NE(NextRow(), nullptr);
    EXPECT_EQ(w->text->text, "今日可获得");
    EXPECT_EQ(w->text->color, (Tavu::Color{1, 0, 0, 1}));
    EXPECT_EQ(Journal(), Lines{RewardLine(*NextRow())});

    Journal().clear();
    GameData::Player->IsCheckin = true;
    GameData::Player->CheckinDays = 1;
    // No frame runs before the checks, so the tip must refresh within the trigger call itself.
    TriggerMgr::Trigger(Enum::TriggerMgr::CheckinRefresh);
    EXPECT_EQ(w->text->text, "明日可获得");
    // The tuning value 00000080 has 0x80 as its last byte, which is 128 of 255 in the alpha
    // channel.
    EXPECT_EQ(w->text->color, (Tavu::Color{0, 0, 0, 128 / 255.0}));
    ASSERT_NE(NextRow(), nullptr);
    EXPECT_EQ(Journal(), Lines{RewardLine(*NextRow())});

    // Hidden, it no longer listens; shown again, it does.
    Journal().clear();
    w->sceneObject->SetActive(false);
    TriggerMgr::Trigger(Enum::TriggerMgr::CheckinRefresh);
    EXPECT_EQ(Journal(), Lines{});
    w->sceneObject->SetActive(true);
    TriggerMgr::Trigger(Enum::TriggerMgr::CheckinRefresh);
    // Exactly one line: showing the tip again writes nothing by itself, and it has not registered
    // twice.
    EXPECT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(CheckinTip, AMonthFullyClaimedHidesTheRewardUntilARowIsThere) {
    GameData::Player->CheckinDays = 40;  // past every month's last day
    auto* w = Make<CheckinTipWidget>("t/checkin");
    ASSERT_NE(w, nullptr);
    Frames(1);
    EXPECT_FALSE(w->envoy_item->activeSelf());
    EXPECT_EQ(Journal(), Lines{});
    // The missing row is logged as information and not as an error, so the error list at the end
    // stays empty.
    EXPECT_EQ(Infos().back(), "CheckinTipWidget.Refresh: no check-in row for day 41 ; the reward is hidden");
    GameData::Player->CheckinDays = 0;
    // Called directly, so the reward must come back from a plain refresh without any event.
    w->Refresh();
    EXPECT_TRUE(w->envoy_item->activeSelf());
    EXPECT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(CheckinTip, TheSharedTipShowsTheNextRowInTheDayCellAndATapOpensTheCheckinDialog) {
    GameData::Player->IsCheckin = false;
    GameData::Player->CheckinDays = 0;
    auto* w = Make<CheckinTipWidget>("prefabs/ui/common/widget/CheckinTipWidget");
    ASSERT_NE(w, nullptr);
    Frames(1);
    ASSERT_NE(NextRow(), nullptr);
    // In the shared prefab the cells are nested: the tip holds a CheckinItem, which holds the
    // StuffSketchItem whose item configuration names the reward.
    auto* cell = Tavu::BoundOn<CheckinItem>(w->envoy_item.get());
    ASSERT_NE(cell, nullptr);
    auto* card = Tavu::BoundOn<StuffSketchItem>(cell->envoy_item.get());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->handler->ItemCfg, nullptr);
    EXPECT_EQ(card->handler->ItemCfg->id(), NextRow()->reward());
    EXPECT_EQ(Errors(), Lines{});
    EXPECT_TRUE(w->btn_click->Click());
    // Gives the dialog time to open before its instance is looked for.
    Frames(30);
    EXPECT_NE(CheckinDialog::Ins, nullptr);
    EXPECT_EQ(Errors(), Lines{});
}

}  // namespace
}  // namespace layer::itemstest
