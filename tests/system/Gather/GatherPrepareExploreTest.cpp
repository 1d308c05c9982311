// The gathering area's dialog: the prepare panel (slots by team size, drop
// markers by the highest level, the bar and the estimate for the picker's
// selection), the switch to exploring on the start reply, the countdown and
// collect, the speed-up confirm, the telescope drag, and what stays behind
// after many openings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/gather.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/LinkImageText.h"
#include "host/Veltara/InputManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/ComWidget/TouchInfoWidget.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "system/Gather/DropItemInPrepare.h"
#include "system/Gather/ElfShowInGather.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherExploreView.h"
#include "system/Gather/GatherPrepareExploreView.h"
#include "system/Gather/GatherPrepareView.h"
#include "system/Gather/GatherScene.h"
#include "system/Gather/GatherViewsFixture.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::lobbytest {
namespace {

using View = GatherPrepareExploreView;

// The helpers reach the dialog through View::Ins and the picker through ElfSelDialog::Ins.
// Dialog(), Prepare(), Explore() and Timer() do not check for null, so a test must call Open
// before using them. Each test sets the area's record with SetArea before Open, because the record
// decides which panel the dialog opens on.
class GatherPrepareExploreTest : public GatherViewsFixture {
protected:
    static View* Dialog() { return View::Ins; }
    static GatherPrepareView* Prepare() { return Dialog()->prepareHandler.get(); }
    static GatherExploreView* Explore() { return Dialog()->exploreHandler.get(); }
    // Null when there is no picker yet, or when its mode handler is of a different kind; the cast
    // tells these apart from a picker that serves the gathering.
    static GatherElfSelHandler* Picker() {
        return ElfSelDialog::Ins ? dynamic_cast<GatherElfSelHandler*>(ElfSelDialog::Ins->ModeHandler.get()) : nullptr;
    }
    static bool PickerShown() { return ElfSelDialog::Ins && ElfSelDialog::Ins->ViewState == BaseView::Show; }
    // The wait lets the opening run on before the caller reads panels or the picker; without it
    // the checks would look at a dialog still on its way in.
    static void Open(std::int32_t type) {
        UIManager::Ins->OpenDialog<View>(ViewArgs::Of(GatherPrepareArgs{type}));
        Seconds(0.6);
    }
    static std::string Text(const Tavu::Ref<Tavu::UI::UIText>& t) { return t ? t->text : "<none>"; }
    // Uses the hierarchy's state, so an object under a switched-off parent counts as off, as does
    // a null reference.
    static bool On(const Tavu::Ref<Tavu::GameObject>& g) { return g && g->activeInHierarchy(); }
    static double BarWidth() { return Prepare()->progress->sizeDelta.x; }
    // Gives one character per slot, the first match winning in the order lock, normal, empty. A
    // filled slot gives the last digit of its elf's key, so key 22 reads as '2'; 'N' is a filled
    // look without a key, '-' shows none of the three states and '?' is a slot that is null. A
    // team of one in two open slots reads like "1oL--".
    static std::string Slots() {
        std::string s;
        for (auto& ref : Prepare()->ElfArr) {
            ElfShowInGather* slot = ref.get();
            s += !slot                   ? '?'
                 : On(slot->lock)        ? 'L'
                 : On(slot->normal)      ? (slot->ElfKey ? static_cast<char>('0' + *slot->ElfKey % 10) : 'N')
                 : On(slot->empty)       ? 'o'
                                         : '-';
        }
        return s;
    }
    static TimerWidget* Timer() { return Explore()->timeWidget.get(); }
    // The area comes with a team of keys 22 and 21, both from the fixture's login data. The type
    // is set on the message and again on the area inside it; start and end are in server seconds.
    static Veltara::G2C_GatherStart StartReply(std::int64_t start, std::int64_t over) {
        Veltara::G2C_GatherStart msg;
        msg.set_type(2);
        auto* area = msg.mutable_area();
        area->set_type(2);
        area->set_cfgid(201);
        area->add_elfskey(22);
        area->add_elfskey(21);
        area->set_starttime(start);
        area->set_overtime(over);
        return msg;
    }
};

// Follows one selection through everything the prepare panel draws from it: slots, markers, total,
// bar and time.
TEST_F(GatherPrepareExploreTest, PrepareDrawsSlotsMarkersBarAndEstimateForTheChosenTeam) {
    SetArea(2, 201);
    Open(2);
    ElfSelDialog::Ins->OnElfSelect(1);
    ElfSelDialog::Ins->OnElfSelect(2);
    ASSERT_EQ(Dialog()->Mode, View::Prepare);
    ASSERT_TRUE(PickerShown());
    EXPECT_EQ(Text(Dialog()->lvLabel), "lv.1");
    EXPECT_TRUE(On(Dialog()->envoy_NameWidget->sceneObject));
    // Team size 2, the next level's 3: two open slots, a lock, two not shown.
    ASSERT_EQ(Picker()->selectedElfIdxArr.size(), 2u);
    // The first two characters depend on which elves the picker lists at 1 and 2, so only the part
    // that the level decides is compared.
    EXPECT_EQ(Slots().substr(2), "L--");
    // Four markers by the highest level; the two a higher level brings are locked.
    GatherPrepareView* p = Prepare();
    ASSERT_EQ(p->dropItemArr.size(), 4u);
    EXPECT_DOUBLE_EQ(p->stepLen, 200);
    const char* texts[] = {"20", "100", "2级解锁", "3级解锁"};
    for (int i = 0; i < 4; ++i) {
        DropItemInPrepare* m = p->dropItemArr[i].get();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->isLocked, i >= 2) << i;
        EXPECT_EQ(m->reachNumLabel->text, texts[i]) << i;
        EXPECT_EQ(m->reachNumLabel->color, i >= 2 ? DropItemInPrepare::kLockColor : DropItemInPrepare::kReachColor);
        EXPECT_DOUBLE_EQ(m->sceneObject->transform()->localPosition.x, 200.0 * (i + 1));
    }
    // The total, the bar between the first and second threshold, tier 1's reduced time.
    const std::int64_t total = std::stoll(Text(p->progressLabel));
    // These bounds keep the total between the first two thresholds, which the bar formula below
    // relies on. They are asserts because the later numbers mean nothing outside that range.
    ASSERT_GE(total, 20);
    ASSERT_LT(total, 100);
    // The bar is 200 long at threshold 20 and grows linearly to 400 at threshold 100. A total of
    // 60 gives 200 + 40 / 80 * 200 = 300.
    EXPECT_NEAR(BarWidth(), 200 + (total - 20) / 80.0 * 200, 1e-9);
    // The estimate works on the average per elf, here over two. With a total of 60 the average is
    // 30, log10(31) is about 1.49 and passes 0.5, so the share becomes 0.5 + 0.001 * (30 - 200) =
    // 0.33. That would take off 99 seconds, but the cap allows 60, which leaves 240 seconds,
    // "4分0秒". Every total the bounds above let through ends at the cap.
    const double a = total / 2.0;
    double share = std::log10(a + 1);
    if (share >= 0.5) share = 0.5 + 0.001 * (a - 200);
    const auto seconds = static_cast<std::int64_t>(std::floor(300 - std::min(300 * share, 60.0)));
    EXPECT_EQ(Text(p->timer), std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒");
    // Reached markers hide their threshold; those out of reach are shaded unless locked.
    EXPECT_FALSE(On(p->dropItemArr[0]->reachNumLabel->gameObject()->SelfRef()));
    EXPECT_TRUE(On(p->dropItemArr[1]->unreach));
    EXPECT_FALSE(On(p->dropItemArr[3]->unreach));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Checks the empty state first, then that slot taps go back to the picker's selection rather than
// only changing the slot.
TEST_F(GatherPrepareExploreTest, NoSelectionReadsZeroAndATapOnASlotTakesOutExactlyThatElf) {
    SetArea(2, 202);  // team size 3
    Open(2);
    ASSERT_TRUE(PickerShown());
    EXPECT_EQ(Slots(), "oooL-");
    EXPECT_EQ(Text(Prepare()->progressLabel), "0");
    EXPECT_EQ(BarWidth(), 0);
    EXPECT_EQ(Text(Prepare()->timer), "0分0秒");
    ElfSelDialog::Ins->OnElfSelect(1);
    ElfSelDialog::Ins->OnElfSelect(2);
    // A copy, since the tap below changes the picker's own array; the second elf's key is likewise
    // read before the tap.
    const std::vector<int> chosen = Picker()->selectedElfIdxArr;
    ASSERT_EQ(chosen.size(), 2u);
    const std::uint32_t second = ElfSelDialog::Ins->ElfAt(chosen[1])->Key;
    // The first slot's elf goes; the second moves up.
    ASSERT_TRUE(Prepare()->ElfArr[0]->clicker->Click());
    // The whole array is compared, so removing the wrong elf, or both, fails here even if the
    // slots happen to look right.
    ASSERT_EQ(Picker()->selectedElfIdxArr, (std::vector<int>{chosen[1]}));
    EXPECT_EQ(Prepare()->ElfArr[0]->ElfKey, second);
    EXPECT_FALSE(Prepare()->ElfArr[1]->ElfKey);
    EXPECT_TRUE(On(Prepare()->ElfArr[0]->gatherWidget));
    EXPECT_EQ(Prepare()->ElfArr[0]->sg_elf->initializeCount > 0, true);
    // An empty slot's tap does nothing.
    ASSERT_TRUE(Prepare()->ElfArr[2]->clicker->Click());
    EXPECT_EQ(Picker()->selectedElfIdxArr.size(), 1u);
}

// Nothing is selected, so the second marker is unlocked and not reached, the case in which a press
// shows the threshold.
TEST_F(GatherPrepareExploreTest, PressingAMarkerShowsItsThresholdOnlyWhileDown) {
    SetArea(2, 201);
    Open(2);
    DropItemInPrepare* marker = Prepare()->dropItemArr[1].get();
    ASSERT_TRUE(marker->clicker_item->TouchDown());
    ASSERT_TRUE(marker->touchInfo);
    auto* bubble = Tavu::BoundOn<TouchInfoWidget>(marker->touchInfo.get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->PanelShow, Enum::TouchInfoWidget::Content);
    // The bubble hangs under the dialog itself, not under the marker that made it.
    EXPECT_EQ(marker->touchInfo->transform()->parent(), Dialog()->transform.get());
    // The threshold follows an inline icon: rich text.
    bool found = false;
    for (auto* text : Tavu::QZ::GetChildComponents<Tavu::LinkImageText>(marker->touchInfo.get()))
        found |= text->text == "<quad name=sprite/common/common/icon/mark/icon_1.png size=45 h=45 color=OxFFFFFFFF /> 100点";
    EXPECT_TRUE(found);
    // A second reference to the bubble. After the release it tells whether the object itself is
    // gone, while the marker's own field only tells whether the marker let go of it.
    Tavu::Ref<Tavu::GameObject> shown = marker->touchInfo;
    ASSERT_TRUE(marker->clicker_item->TouchUp());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(marker->touchInfo);
}

// Walks the dialog through its modes in order: prepare, the switch, exploring, ended, closed. Each
// step builds on the server time and mode the step before it left, so the order of the blocks
// matters.
TEST_F(GatherPrepareExploreTest, TheStartReplySwitchesToExploringAfterTheClipAndTheCountdownRuns) {
    SetArea(2, 201);
    Open(2);
    ASSERT_TRUE(PickerShown());
    const std::int64_t now = Now();
    ASSERT_TRUE(Deliver(StartReply(now, now + 300)));
    EXPECT_EQ(Dialog()->Mode, View::ToExplore);
    EXPECT_EQ(Dialog()->anim1->CurrentClip(), "panel_switch");
    EXPECT_TRUE(Dialog()->anim1->isPlaying());
    EXPECT_TRUE(On(Explore()->ing));
    EXPECT_EQ(Timer()->preTimerLabel->text, "5分0秒");
    // Accepts a picker that is already hidden or one still playing its way out; only a picker at
    // rest on the screen is wrong here.
    EXPECT_FALSE(PickerShown() && ElfSelDialog::Ins->AniState == AniView::Normal);
    // A tap on the background during the switch does nothing.
    ASSERT_TRUE(Dialog()->bgCliker->Click());
    // The clock takes milliseconds while the record counts seconds. Jumping 100 seconds ahead in
    // the middle of the clip would change the text at once if the countdown already ticked.
    TimeUtil::SyncServerTime((now + 100) * 1000);
    Frames(1);
    EXPECT_EQ(Timer()->preTimerLabel->text, "5分0秒") << "no tick before the clip ends";
    Seconds(0.5);
    ASSERT_EQ(Dialog()->Mode, View::Exploring);
    // One frame for the first tick after the switch: 300 - 100 = 200 seconds left, "3分20秒".
    Frames(1);
    EXPECT_TRUE(Dialog()->ViewState == BaseView::Show);
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(Timer()->preTimerLabel->text, "3分20秒");
    // The bar shows the elapsed share, not the remaining one: 100 of 300 seconds. The tolerance of
    // 0.01 equals 3 seconds of this exploration.
    EXPECT_NEAR(Timer()->timerProgress->value, 100.0 / 300, 0.01);
    // A second start reply changes no panel.
    log.Clear();
    // The same reply again must not replay the switch; the mode stays and the refused change
    // leaves a warning.
    ASSERT_TRUE(Deliver(StartReply(now, now + 300)));
    EXPECT_EQ(Dialog()->Mode, View::Exploring);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Warning, "GatherPrepareExploreView.SetMode: no switch from mode 2 to 3; the mode stays"));
    // The team reaches the first drop: its marker shows, and a press opens the item's information.
    ASSERT_GE(Explore()->dropItemArr.size(), 1u);
    DropItemInPrepare* reached = Explore()->dropItemArr[0].get();
    ASSERT_NE(reached, nullptr);
    EXPECT_TRUE(On(reached->sceneObject));
    // In exploring a press on a reached marker makes no threshold bubble, unlike in the prepare
    // panel; the release leads to the item's dialog instead.
    ASSERT_TRUE(reached->clicker_item->TouchDown());
    ASSERT_TRUE(reached->clicker_item->TouchUp());
    EXPECT_FALSE(reached->touchInfo);
    Seconds(0.5);
    ASSERT_NE(StuffInfoDialog::Ins, nullptr);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);
    // The item's dialog is closed again so that the taps further down meet the gathering dialog
    // alone.
    UIManager::Ins->CloseDialog<StuffInfoDialog>();
    Seconds(0.5);
    // Server seconds pass: the countdown follows, then the finish widget replaces it, nothing sent.
    const auto sent = Pyrell::LoginHelper::SentMessages().size();
    // Exactly the end time: no seconds left already counts as ended.
    TimeUtil::SyncServerTime((now + 300) * 1000);
    Frames(1);
    EXPECT_FALSE(On(Timer()->sceneObject));
    EXPECT_TRUE(On(Explore()->finishWidget));
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages().size(), sent);
    ASSERT_TRUE(Explore()->overBtn->Click());
    EXPECT_EQ(LastRequest<Veltara::C2G_GatherOver>().type(), 2);
    // In the exploring mode the background closes the dialog and the area scene goes.
    ASSERT_TRUE(Dialog()->bgCliker->Click());
    Seconds(0.5);
    EXPECT_NE(Dialog()->ViewState, BaseView::Show);
    EXPECT_FALSE(Dialog()->OpenAreaType());
    // The area scene lives only as long as the dialog that shows it, so closing must also clear
    // the scene controller's selection.
    EXPECT_EQ(GatherScene::Ins->selectedArea.get(), nullptr);
}

// The exploration lasted 300 seconds and ended 100 seconds ago, and the dialog has to open
// straight into exploring without passing through prepare.
TEST_F(GatherPrepareExploreTest, AnEndedExplorationOpensExploringWithTheFinishWidgetAndMarkersByTier) {
    SetArea(2, 201, Now() - 400, Now() - 100);
    Open(2);
    ASSERT_EQ(Dialog()->Mode, View::Exploring);
    // The switch clip stands at its end instead of playing, which puts the panels where a played
    // switch would have left them.
    EXPECT_EQ(Dialog()->anim1->NormalizedTime(), 1);
    EXPECT_FALSE(PickerShown());
    EXPECT_TRUE(On(Explore()->finishWidget));
    EXPECT_FALSE(On(Timer()->sceneObject));
    // No team: below the first threshold, no marker shows.
    ASSERT_EQ(Explore()->dropItemArr.size(), 1u);
    EXPECT_FALSE(On(Explore()->dropItemArr[0]->sceneObject));
}

TEST_F(GatherPrepareExploreTest, SpeedUpConfirmSendsUsedRowsOrRefusesOnceEndedEvenAfterTheDialogClosed) {
    const std::int64_t now = Now();
    SetArea(2, 201, now, now + 600);
    Open(2);
    ASSERT_TRUE(Timer()->accBtn->Click());
    Seconds(0.6);
    ASSERT_NE(UIQuickenDialog::Ins, nullptr);
    ASSERT_EQ(UIQuickenDialog::Ins->ViewState, BaseView::Show);
    // A copy of the callback, so it can be called again after the dialogs that set it have closed.
    UIQuickenDialog::ConfirmCallback confirm = UIQuickenDialog::Ins->OnConfirm;
    ASSERT_TRUE(confirm);
    // The last number of a row is the amount used. The row for 9001 has 0 and is left out; the row
    // for 9002 goes into the request's map as 9002 to 2.
    confirm({{9001, 5, 0}, {9002, 30, 2}});
    auto request = LastRequest<Veltara::C2G_GatherQuicken>();
    EXPECT_EQ(request.type(), 2);
    ASSERT_EQ(request.items_size(), 1);
    EXPECT_EQ(request.items().at(9002), 2);
    // The area's dialog closes; the exploration ends; the confirm still answers, by type.
    UIManager::Ins->CloseDialog<View>();
    Seconds(0.5);
    TimeUtil::SyncServerTime((now + 600) * 1000);
    // Counted after the first request, so only a request from the second confirm could change it.
    const auto sent = Pyrell::LoginHelper::SentMessages().size();
    confirm({{9002, 30, 1}});
    EXPECT_EQ(TextAt("Canvas/LayoutDialog/UITip/Text"), "The chosen speed-up already covers the time left.");
    Seconds(0.5);
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages().size(), sent);
    // The refusal closes the speed-up dialog as well as showing the tip.
    EXPECT_NE(UIQuickenDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(GatherPrepareExploreTest, TheTelescopeDragsOnlyFromInsideTheMaskAndSpringsBack) {
    SetArea(2, 201, Now(), Now() + 600);
    Open(2);
    GatherSceneArea* area = GatherScene::Ins->selectedArea.get();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->rtCam);
    Tavu::Transform* cam = area->rtCam->gameObject()->transform();
    const Tavu::Vector3 rest = cam->position();
    auto& input = Veltara::InputManager::Instance();
    // The mask is 600 by 400 at 380 above the centre: screen (540, 960 + 380).
    const auto press = [&](double x, double y) {
        input.SetMousePosition({x, y, 0});
        input.PointerDown();
    };
    // The mask spans 240 to 840 across and 1140 to 1540 up, so this point is outside on both axes
    // and the move that follows must not reach the camera.
    press(100, 200);
    EXPECT_FALSE(Dialog()->isTouchTeleScope);
    input.PointerMove(-50, 0);
    input.PointerUp();
    EXPECT_EQ(cam->position(), rest);

    // At (830, 1530), 10 inside the corner: close enough to the edge to catch a mask taken too
    // small or in the wrong place.
    press(540 + 290, 960 + 380 + 190);
    EXPECT_TRUE(Dialog()->isTouchTeleScope);
    input.PointerMove(-50, -20);
    // The two 1920 cancel out at this screen height, leaving 0.001 times the dialog's speed per
    // pixel.
    const double k = 1.0 / 1920 * 1920 * 0.001 * Dialog()->telescopMoveSpeed;
    const Tavu::Vector3 moved = cam->position();
    // The camera follows the pointer's direction, but not below the range's minimum; the max
    // covers a drag that would pass it.
    EXPECT_NEAR(moved.x, std::max(rest.x - 50 * k, area->rangeX->first), 1e-9);
    EXPECT_NEAR(moved.y, std::max(rest.y - 20 * k, area->rangeY->first), 1e-9);
    EXPECT_NE(moved, rest);
    // Far beyond the range: held at its edge.
    input.PointerMove(1e6, 0);
    EXPECT_NEAR(cam->position().x, area->rangeX->second, 1e-9);
    input.PointerUp();
    EXPECT_FALSE(Dialog()->isTouchTeleScope);
    // Long enough for the spring-back to have begun and short enough that it has not arrived,
    // which the next check confirms.
    Seconds(0.4);
    const Tavu::Vector3 halfway = cam->position();
    EXPECT_NE(halfway, rest);
    // A new press stops the spring-back where it is.
    press(10, 10);
    Seconds(1);
    EXPECT_EQ(cam->position(), halfway);
    input.PointerUp();
    // Without a press inside, a release springs nothing; a full spring-back reaches the rest.
    press(540, 960 + 380);
    input.PointerUp();
    Seconds(1);
    EXPECT_NEAR(cam->position().x, rest.x, 1e-9);
    EXPECT_NEAR(cam->position().y, rest.y, 1e-9);
}

// Each opening adds three pointer handlers and one area scene. Leaks would show as counts growing
// over the twenty rounds.
TEST_F(GatherPrepareExploreTest, ManyOpeningsLeaveOneSetOfPointerHandlersAndOneAreaScene) {
    SetArea(2, 201, Now(), Now() + 600);
    auto& input = Veltara::InputManager::Instance();
    const std::size_t before = input.ActionCount();
    for (int i = 0; i < 20; ++i) {
        Open(2);
        ASSERT_EQ(input.ActionCount(), before + 3) << i;
        UIManager::Ins->CloseDialog<View>();
        // Every other time it opens again during its close clip.
        if (i % 2 == 0) Frames(3);
        else Seconds(0.5);
    }
    Open(2);
    EXPECT_EQ(input.ActionCount(), before + 3);
    EXPECT_EQ(Dialog()->InstanceCount(), 1u);
    int scenes = 0;
    // Searches every root rather than just the controller's selection, since a scene left behind
    // would no longer be selected. Destroyed objects are skipped because they can still hang in
    // the tree.
    for (Tavu::GameObject* root : Tavu::GameObject::Roots())
        for (auto* a : Tavu::QZ::GetChildComponents<Tavu::ScriptEnvoy>(root))
            scenes += a->className() == "GatherSceneArea" && !a->gameObject()->destroyed();
    EXPECT_EQ(scenes, 1);
    UIManager::Ins->CloseDialog<View>();
    Seconds(0.5);
    EXPECT_EQ(input.ActionCount(), before);
}

// Going from 201 to 202 raises the team size from 2 to 3 while the dialog is open, and the
// picker's choice has to survive the redraw.
TEST_F(GatherPrepareExploreTest, ALevelUpRedrawsThePreparePanelAndKeepsTheChosenElves) {
    SetArea(2, 201);
    Open(2);
    ElfSelDialog::Ins->OnElfSelect(1);
    ASSERT_EQ(Slots(), std::string(1, static_cast<char>('0' + ElfSelDialog::Ins->ElfAt(1)->Key % 10)) + "oL--");
    Veltara::G2C_GatherAreaLvUp msg;
    msg.set_type(2);
    msg.mutable_area()->set_type(2);
    msg.mutable_area()->set_cfgid(202);
    ASSERT_TRUE(Deliver(msg));
    EXPECT_EQ(Text(Dialog()->lvLabel), "lv.2");
    EXPECT_EQ(Slots().substr(1), "ooL-");
    // The third marker read "2级解锁" at level 1; at level 2 it is unlocked and shows its threshold.
    EXPECT_EQ(Prepare()->dropItemArr[2]->reachNumLabel->text, "250");
    EXPECT_EQ(Prepare()->dropItemArr.size(), 4u) << "copies are reused";
    EXPECT_EQ(Picker()->selectedElfIdxArr.size(), 1u);
}

}  // namespace
}  // namespace layer::lobbytest

namespace layer::lobbytest {
namespace {

// Tunables that give no reduction share leave the estimate unreduced, with a record.
TEST_F(GatherPrepareExploreTest, AReductionShareThatIsNoNumberCountsAsZero) {
    // A share of infinity that no cap can catch (the cap itself is no number).
    GameData::GameDefine->timeVariable1 = 0;
    GameData::GameDefine->timeVariable2 = std::nan("");
    SetArea(2, 201);
    Open(2);
    // Cleared after opening, so the error checked below comes from the selections.
    log.Clear();
    ElfSelDialog::Ins->OnElfSelect(1);
    ElfSelDialog::Ins->OnElfSelect(2);
    // The base time of 300 seconds, untouched by the unusable share.
    EXPECT_EQ(Text(Prepare()->timer), "5分0秒");
    ASSERT_FALSE(Errors().empty());
    // rfind with position 0 matches only at the start of the text, so this checks the message's
    // beginning and leaves its tail open.
    EXPECT_EQ(Errors().back().rfind("GatherPrepareView.OnElfChange: no time reduction for the average value", 0), 0u)
        << Errors().back();
}

}  // namespace
}  // namespace layer::lobbytest
