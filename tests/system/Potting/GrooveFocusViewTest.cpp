// The focused pot's overlay: the countdown over the growing crop (hidden
// when none grows, shifted at the last position), the queue numbers of seed
// crops, the speed-up that finds its crop again on confirm, and the elf
// part by the screen in front.
#include <gtest/gtest.h>

#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/ComWidget/UIEmojiWidget.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/PlantingFixture.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;

// Drives the focused pot's overlay two ways: through the controller's mode alone, where only the
// plant side matters, and through the planting dialog or the elf picker, where the elf part
// depends on which of them is in front. The widgets are read directly through F(), so a test that
// reads them first brings a pot into focus.
class GrooveFocusViewTest : public PlantingFixture {
protected:
    static TimerWidget* Timer() { return F()->Timer(); }
    static bool TimerShown() { return F()->timeWidget->activeSelf(); }
    // Takes seconds, while the sync takes milliseconds. The frame afterwards is needed because the
    // countdown is redrawn by the frame step, not by the clock sync itself.
    static void At(std::int64_t second) {
        TimeUtil::SyncServerTime(second * 1000);
        Frames(1);
    }
    // Gives the content of the last speed-up only; whether another one went out has to be checked
    // with Sent.
    static Veltara::C2G_CultureQuicken Quickened() { return LastRequest<Veltara::C2G_CultureQuicken>(); }
    // Opens the picker for the given pot directly, with or without an elf in it. The pot travels
    // as the handler's own arguments inside the dialog's, and opening puts the scene into focus
    // mode on that pot, which brings up the overlay. The half second lets the opening finish.
    static void OpenPicker(int index) {
        UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                                   ViewArgs::Of(ElfSelDialog::Args{std::make_shared<CultivateElfSelHandler>(),
                                                                   ViewArgs::Of(Pot(1, index))}));
        Seconds(0.5);
    }
};

TEST_F(GrooveFocusViewTest, TheCountdownFollowsTheFirstGrowingCropAndHidesWithoutOne) {
    // Pot 1: its first crop is ripe, the second grows for 600 s; pot 2: the
    // crop at its last position grows; pot 3: frozen; pot 4: empty.
    EnterPlanting({{1, "cfgId: 30101 elfKey: 1 " + Crop(20001, 1, kNow - 700, kNow - 1) + Crop(20001, 2, kNow - 100, kNow + 500)},
                   {2, "cfgId: 30101 " + Crop(20001, 1, kNow - 700, kNow + 5000)},
                   {3, "cfgId: 30101 " + Crop(20001, 1, kNow, -1)},
                   {4, "cfgId: 30101"}});
    OpenPlanting(1);
    ASSERT_TRUE(FocusShown());
    At(kNow + 10);
    ASSERT_TRUE(TimerShown());
    // The crop ends at kNow + 500, so at kNow + 10 there are 490 s left: 8 minutes 10 seconds.
    EXPECT_EQ(Timer()->preTimerLabel->text, "8分10秒");
    // The bar shows the elapsed share: the crop began at kNow - 100, so 110 of its 600 s have
    // passed.
    EXPECT_DOUBLE_EQ(Timer()->timerProgress->value, 110.0 / 600);
    EXPECT_DOUBLE_EQ(Timer()->timerProgressAdd->value, 110.0 / 600);
    // Position 2 of 2 is the pot's last: the inner panel sits further right.
    const double rest = -40;
    EXPECT_DOUBLE_EQ(F()->timeWidgetPanel->localPosition.x, rest + 60);
    // The widget lives in interface space and the plant in scene space, so the two heights compare
    // only after the conversion.
    EXPECT_DOUBLE_EQ(F()->timeWidget->transform()->localPosition.y,
                     Tavu::QZ::SwitchPosFromSceneToUI(Plant(1, 1, 2)->headTop->position()).y);
    At(kNow + 200);
    // 300 s are left and 300 of 600 have passed, so text and bar must agree on the half.
    EXPECT_EQ(Timer()->preTimerLabel->text, "5分0秒");
    EXPECT_DOUBLE_EQ(Timer()->timerProgress->value, 0.5);
    // The dialog has to go first, so that from here on the mode alone decides whether the overlay
    // shows.
    UIManager::Ins->CloseDialog<PlantSelDialog>();
    Seconds(0.5);

    struct Case {
        int index;
        bool shown;
        double panelX;
    };
    // Pot 2's growing crop is at position 1, so its panel must return to -40 after pot 1 moved it
    // to 20. The frozen crop, whose end time is -1, counts as not growing and hides the timer just
    // as the empty pot does.
    for (const Case& c : {Case{2, true, rest}, Case{3, false, rest}, Case{4, false, rest}}) {
        C::Ins->SetMode(C::GrooveFoucus, {1, c.index});
        Frames(2);
        ASSERT_TRUE(FocusShown()) << c.index;
        EXPECT_EQ(TimerShown(), c.shown) << c.index;
        if (c.shown) { EXPECT_DOUBLE_EQ(F()->timeWidgetPanel->localPosition.x, c.panelX) << c.index; }
        // Back to play mode in each round, so the next pot starts from a hidden overlay.
        C::Ins->SetMode(C::Normal);
        Frames(2);
        EXPECT_FALSE(FocusShown());
    }
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(GrooveFocusViewTest, QueueNumbersStandOverSeedCropsOnly) {
    EnterPlanting({{1, "cfgId: 30103 " + Crop(20001, 1, kNow, kNow + 10) + Crop(20001, 2, kNow + 10, kNow + 20) +
                           Crop(20001, 3, kNow + 20, kNow + 30)},
                   {2, "cfgId: 30301 " + Crop(20003, 1, kNow, kNow + 10)},
                   {3, "cfgId: 30401 " + Crop(20004, 1, kNow, kNow + 10) + Crop(20004, 2, kNow + 10, kNow + 20)}});
    C::Ins->SetMode(C::GrooveFoucus, {1, 1});
    Frames(1);
    // An assertion rather than an expectation, since the loop below indexes all ten labels.
    ASSERT_EQ(F()->queueArr.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(F()->queueArr[i]->text, std::to_string(i + 1));
        // The texts 1 to 10 are there whatever the pot holds; only the active flag follows the
        // crops, here three.
        EXPECT_EQ(F()->queueArr[i]->gameObject()->activeSelf(), i < 3) << i;
    }
    EXPECT_DOUBLE_EQ(F()->queueArr[2]->gameObject()->transform()->localPosition.x,
                     Tavu::QZ::SwitchPosFromSceneToUI(Plant(1, 1, 3)->foot->position()).x);
    // More crops than labels: the extra one gets none.
    F()->RefreshPlantView(11, &Record(1)->Productions[0]);
    EXPECT_EQ(Errors(), (Lines{"GrooveFocusView.RefreshPlantView: no queue label for queue index 11"}));
    C::Ins->SetMode(C::Normal);
    Frames(1);
    // Pot 1 left three labels on, so this also shows that they are switched off when a pot of
    // another kind takes the focus, even one with two crops in a row.
    for (int index : {2, 3}) {
        C::Ins->SetMode(C::GrooveFoucus, {1, index});
        Frames(1);
        for (const auto& label : F()->queueArr) EXPECT_FALSE(label->gameObject()->activeSelf()) << index;
        C::Ins->SetMode(C::Normal);
        Frames(1);
    }
}

TEST_F(GrooveFocusViewTest, TheSpeedUpSendsTheCountsChosenOrRefusesACropThatNoLongerGrows) {
    const std::string pot = "cfgId: 30101 elfKey: 1 " + Crop(20001, 1, kNow - 100, kNow + 500);
    EnterPlanting({{1, pot}});
    OpenPlanting(1);
    Frames(1);
    ASSERT_TRUE(Timer()->accBtn->Click());
    Seconds(0.5);
    ASSERT_EQ(UIQuickenDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(UIQuickenDialog::Ins->StartTime, kNow - 100);
    EXPECT_EQ(UIQuickenDialog::Ins->OverTime, kNow + 500);
    // The last number of each row is the count: 10020 has 0 and is dropped, 10021 goes out with 2.
    UIQuickenDialog::Ins->OnConfirm({{10020, 5, 0}, {10021, 30, 2}});
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureQuicken), 1u);
    EXPECT_EQ(Quickened().page(), 1);
    EXPECT_EQ(Quickened().index(), 1);
    EXPECT_EQ(Quickened().posidxinpot(), 1);
    EXPECT_EQ(Quickened().items().size(), 1u) << "rows at 0 are left out";
    EXPECT_EQ(Quickened().items().at(10021), 2);

    // Harvested and sown again before the confirm: the crop taken at the
    // press no longer grows, though another one grows at its place.
    Change("cultureChange { grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 " +
           Crop(20001, 1, kNow, kNow + 414) + " } } } }");
    log.Clear();
    UIQuickenDialog::Ins->OnConfirm({{10021, 30, 1}});
    // Still the one request from the first confirm; the refused one adds nothing to the count.
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureQuicken), 1u);
    Seconds(0.5);
    // A refusal closes the speed-up dialog and tells the player through a tip; it is not logged as
    // an error.
    EXPECT_NE(UIQuickenDialog::Ins->ViewState, BaseView::Show);
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(GrooveFocusViewTest, TheElfPartFollowsThePickerOrThePlantingDialog) {
    EnterPlanting({{1, "cfgId: 30101 elfKey: 1"}, {2, "cfgId: 30101"}});
    // The planting dialog: a bubble invites a change of elf.
    OpenPlanting(1);
    EXPECT_TRUE(F()->uiEmojiWidget->activeSelf());
    EXPECT_EQ(F()->Emoji()->eIcon->sprite, "sprite/common/common/tip/tip_exchange.png");
    EXPECT_FALSE(F()->namePanel->activeSelf());
    EXPECT_FALSE(F()->selectTip->activeSelf());
    UIManager::Ins->CloseDialog<PlantSelDialog>();
    Seconds(0.5);

    // The picker over pot 1 (elf 1, 11 on land 1): the chosen elf's value
    // against the pot's, in the colour of the change.
    OpenPicker(1);
    ASSERT_TRUE(FocusShown());
    EXPECT_TRUE(F()->namePanel->activeSelf());
    EXPECT_FALSE(F()->uiEmojiWidget->activeSelf());
    struct Case {
        std::uint32_t key;
        std::string after;
        Tavu::Color colour;
    };
    // Elf 1 is the pot's own, and choosing it still shows the comparison, 11 against 11, in the
    // equal colour. 18 and 12 are rises, 8 is a fall.
    for (const Case& c : {Case{1, "11", GrooveFocusView::EQUALCOLOR}, Case{3, "18", GrooveFocusView::UPCOLOR},
                          Case{2, "12", GrooveFocusView::UPCOLOR}, Case{4, "8", GrooveFocusView::DOWNCOLOR}}) {
        F()->RefreshElfView(GameData::Player->ElfDic.at(c.key).get());
        EXPECT_TRUE(F()->changeTip->activeSelf()) << c.key;
        EXPECT_FALSE(F()->selectTip->activeSelf()) << c.key;
        EXPECT_EQ(F()->preAtrLabel->text, "11") << c.key;
        EXPECT_EQ(F()->aftAtrLabel->text, c.after) << c.key;
        EXPECT_EQ(F()->toArr->color, c.colour) << c.key;
        EXPECT_EQ(F()->aftAtrLabel->color, c.colour) << c.key;
    }
    // With no elf chosen the prompt to select replaces the comparison, although the pot's record
    // still has elf 1.
    F()->RefreshElfView(nullptr);
    EXPECT_TRUE(F()->selectTip->activeSelf());
    EXPECT_FALSE(F()->changeTip->activeSelf());
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.5);

    // Pot 2 has no elf: the old value is 0, anything chosen is a rise.
    OpenPicker(2);
    F()->RefreshElfView(GameData::Player->ElfDic.at(1).get());
    EXPECT_EQ(F()->preAtrLabel->text, "0");
    EXPECT_EQ(F()->aftAtrLabel->text, "11");
    // The old value takes the colour of the change too, not only the new value and the arrow.
    EXPECT_EQ(F()->preAtrLabel->color, GrooveFocusView::UPCOLOR);
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.5);
    // Closing the picker returns the scene to play mode, and the overlay goes with it.
    EXPECT_FALSE(FocusShown());
}

TEST_F(GrooveFocusViewTest, APotThatLostItsRecordStopsTheFrameStep) {
    EnterPlanting({{1, "cfgId: 30101 elfKey: 1 " + Crop(20001, 1, kNow - 100, kNow + 500)}});
    OpenPlanting(1);
    Frames(1);
    ASSERT_TRUE(TimerShown());
    const std::string before = Timer()->preTimerLabel->text;
    // The groove stays unlocked but its pot is gone from the record while the overlay is still up.
    Change("cultureChange { grooveChangeMap { key: 1 value { cfgId: 1 unlock: true } } }");
    At(kNow + 100);
    // A running countdown would have moved on to 400 s, 6 minutes 40 seconds, so an unchanged text
    // proves that the step stopped early.
    EXPECT_EQ(Timer()->preTimerLabel->text, before) << "nothing drawn or moved";
    EXPECT_EQ(Errors(), Lines{});
}

}  // namespace
}  // namespace layer::pottingtest
