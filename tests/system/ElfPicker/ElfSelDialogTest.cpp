// The elf picker: its showing in the frame, what it forwards to its mode,
// the dialog's defaults a mode keeps or switches off, its buttons' guards,
// the chain's reopen, and elves that go while it shows them.
#include "system/ComWidget/ConsumptionButton.h"
#include "system/ElfPicker/PickerFixture.h"
#include "system/Nursery/ElfDetailController.h"

namespace layer::pickertest {
namespace {

class Picker : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        Own(1, 70101);
        Own(2, 70201);
        Own(3, 70401);
        log.Clear();
    }
    // Whether a background of the dimmer serves the picker now.
    static bool Dimmed() {
        for (const auto& bg : DialogBg::Ins->BgArr)
            if (bg && bg->ChainDialog == D() && bg->bgSate != DialogBg::BgItem::Close) return true;
        return false;
    }
    static bool ClickDimmer() {
        for (const auto& bg : DialogBg::Ins->BgArr)
            if (bg && bg->ChainDialog == D() && bg->bgSate == DialogBg::BgItem::Open) return bg->block->Click();
        return false;
    }
    static bool Wrapped() {
        ViewOps* ops = ViewHooks::Find("ElfSelDialog");
        return ops && ops->OpenView;
    }
};

TEST_F(Picker, ShowsInTheFrameAndTheModeFillsTheGridWhenTheFrameOpens) {
    auto mode = std::make_shared<ListMode>(9);
    OpenPicker(mode, ViewArgs::Of(5));
    ASSERT_NE(Find(kPicker), nullptr);
    EXPECT_EQ(D()->ModeHandler, mode);
    EXPECT_EQ(D()->loopGrid->listId, 9);
    EXPECT_EQ(mode->journal, (Lines{"OnShowView:self:5", "OnPreOpen"}));
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Dimmed());
    Seconds(0.3);
    EXPECT_EQ(mode->journal, (Lines{"OnShowView:self:5", "OnPreOpen", "OnAftOpen"}));
    EXPECT_EQ(D()->ElfList, (std::vector<std::uint32_t>{1, 2, 3}));
    ASSERT_NE(Card(2), nullptr);
    EXPECT_EQ(Card(2)->img_elfPortrait->sprite, "sprite/common/elf/head/70201.png");
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(Picker, GridAndScrollBarFollowEachOther) {
    OpenPicker(std::make_shared<ListMode>());
    Seconds(0.3);
    D()->bar->SetValue(0.4);
    EXPECT_DOUBLE_EQ(D()->loopGrid->normalizedPosition().y, 0.4);
    D()->loopGrid->SetVerticalNormalizedPosition(0.75);
    EXPECT_DOUBLE_EQ(D()->bar->value(), 0.75);
    // The next showing is a new layout, tied afresh.
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.3);
    OpenPicker(std::make_shared<ListMode>());
    D()->bar->SetValue(0.2);
    EXPECT_DOUBLE_EQ(D()->loopGrid->normalizedPosition().y, 0.2);
}

TEST_F(Picker, TheBaseModeClosesOnTheDimmerTheCloseButtonAndTheConfirmButton) {
    struct Case {
        std::string what;
        std::function<bool()> act;
    };
    for (const Case& c : std::vector<Case>{{"dimmer", [] { return ClickDimmer(); }},
                                           {"close", [] { return ClickOn(D()->closBtn); }},
                                           {"confirm", [] { return ClickOn(D()->confirmBtn); }}}) {
        OpenPicker(std::make_shared<ElfSelMode>());
        Seconds(0.3);
        ASSERT_TRUE(PickerOpen()) << c.what;
        EXPECT_EQ(D()->loopGrid->listId, 0) << c.what;  // the base has no mode value
        ASSERT_TRUE(c.act()) << c.what;
        Seconds(0.3);
        EXPECT_FALSE(PickerOpen()) << c.what;
        EXPECT_EQ(Count(), 0) << c.what;
        EXPECT_EQ(Chain(), Lines{}) << c.what;
        EXPECT_FALSE(Wrapped()) << c.what;
    }
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(Picker, CloseAndConfirmWaitForTheOpenClipButTheConsumptionButtonDoesNot) {
    auto mode = std::make_shared<ListMode>();
    OpenPicker(mode);
    Frames(3);
    EXPECT_TRUE(ClickOn(D()->closBtn));
    EXPECT_TRUE(ClickOn(D()->confirmBtn));
    EXPECT_TRUE(PickerOpen());
    EXPECT_EQ(mode->journal, (Lines{"OnShowView:self:none", "OnPreOpen"}));
    // A mode that shows the consumption button: its press is not held back.
    D()->ConsumptionBtn->SetActive(true);
    ConsumptionButton* consume = D()->ConsumptionBtnScriptObj();
    ASSERT_NE(consume, nullptr);
    EXPECT_TRUE(ClickOn(consume->btn));
    // Its close is carried out at once, ending the open clip first.
    EXPECT_EQ(mode->journal,
              (Lines{"OnShowView:self:none", "OnPreOpen", "OnConfirmBtn", "OnHideView", "OnAftOpen", "OnPreClose"}));
    Seconds(0.6);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(Count(), 0);
    // The layout has gone with the frame: no button object is left behind.
    EXPECT_EQ(D()->ConsumptionBtnScriptObj(), nullptr);
}

TEST_F(Picker, AModeAnswerSwitchesTheDimmerOrTheCameraCountOff) {
    auto quiet = std::make_shared<ListMode>();
    quiet->bgAnswer = false;
    quiet->cameraAnswer = true;
    OpenPicker(quiet);
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(Count(), 0);
    Seconds(0.3);
    ASSERT_TRUE(ClickOn(D()->closBtn));
    EXPECT_FALSE(Dimmed());
    Seconds(0.3);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Errors(), Lines{});  // the count never went below 0

    // Nothing answered: the dialog's own dimmer and count again.
    OpenPicker(std::make_shared<ListMode>());
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Count(), 1);
}

TEST_F(Picker, TheChainReopensItFramedWithTheSameModeWhichRebuildsItsList) {
    auto mode = std::make_shared<ListMode>();
    OpenPicker(mode, ViewArgs::Of(5));
    Seconds(0.3);
    Open("ChainA");  // not allied: the picker closes for real
    Seconds(0.6);
    EXPECT_FALSE(PickerOpen());
    Disown(2);
    mode->journal.clear();
    Close("ChainA");
    Seconds(0.6);
    ASSERT_TRUE(PickerOpen());
    EXPECT_NE(Find(kPicker), nullptr);
    EXPECT_EQ(D()->ModeHandler, mode);
    EXPECT_EQ(mode->journal, (Lines{"OnShowView:self:none", "OnPreOpen", "OnAftOpen"}));
    EXPECT_EQ(D()->ElfList, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(Count(), 1);
}

TEST_F(Picker, ClearingTheChainClosesItAtOnceWithTheModesCloseHooks) {
    auto mode = std::make_shared<ListMode>();
    OpenPicker(mode);
    Seconds(0.3);
    mode->journal.clear();
    ui->ClearAllLink();
    EXPECT_EQ(mode->journal, (Lines{"OnHideView", "OnPreClose", "OnAftClose"}));
    EXPECT_EQ(Find(kPicker), nullptr);
    EXPECT_FALSE(Wrapped());
    EXPECT_EQ(Count(), 0);
    // The mode stays for the next opening that brings none.
    EXPECT_EQ(D()->ModeHandler, mode);
}

TEST_F(Picker, AFirstOpeningWithoutAModeIsRecordedAndClosesAgain) {
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>());
    EXPECT_EQ(Errors(), (Lines{"ElfSelDialog.OnShowView: opened without a mode handler; closing"}));
    Seconds(0.6);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Chain(), Lines{});
    EXPECT_FALSE(Wrapped());
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(Picker, AnElfThatGoesWhileShownReadsAsNone) {
    OpenPicker(std::make_shared<ListMode>());
    Seconds(0.3);
    ASSERT_NE(D()->ElfAt(2), nullptr);
    // Held by the detail table through a long touch, then deleted.
    ASSERT_TRUE(Card(2)->listener_clicker->TouchLong());
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::ElfSel);
    ASSERT_NE(ElfDetailController::ElfInfo.get(), nullptr);
    EXPECT_EQ(ElfDetailController::ElfInfo->Key, 2u);
    log.Clear();
    Disown(2);
    EXPECT_EQ(D()->ElfAt(2), nullptr);
    EXPECT_EQ(ElfDetailController::ElfInfo.get(), nullptr);
    EXPECT_EQ(D()->ElfList.size(), 3u);  // the key stays until the mode rebuilds
    D()->loopGrid->RefreshAllShownItem();
    // Portrait, stars and busy tip each find no record.
    EXPECT_EQ(Errors(), (Lines{"elfInfo is nil", "elfInfo is nil", "elfInfo is nil"}));
    EXPECT_FALSE(Card(2)->img_elfPortrait->enabled);
    EXPECT_FALSE(Shown(Card(2)->tran_StarParent));
    log.Clear();
    // Its card still takes a long touch, which writes and opens nothing for no elf.
    ElfDetailController::ElfInfo = D()->ElfAt(1);
    ElfDetailController::Context = ElfDetailController::None;
    Card(2)->listener_clicker->TouchLong();
    EXPECT_EQ(Errors(), (Lines{"elfInfo is nil"}));
    EXPECT_EQ(ElfDetailController::ElfInfo.key(), 1u);
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::None);
}

}  // namespace
}  // namespace layer::pickertest
