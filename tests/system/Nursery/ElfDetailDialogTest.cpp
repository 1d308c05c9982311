// The elf detail dialog: what it shows of its elf, the awakening threshold,
// the two level-up costs, the gold and material tests on the click, the busy
// section of the picker's context, and an elf or a cost that is missing.
#include "client/nursery.pb.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Nursery/NurseryFixture.h"

namespace layer::nurserytest {
namespace {

class ElfDetail : public NurseryFixture {
protected:
    static ElfDetailDialog* D() { return ElfDetailDialog::Ins; }
    // The order is that of the panel's texts and matches the attribute ids 3, 2, 1, 4 used in the
    // first test; the two lists must be kept in step.
    static std::vector<std::string> Attributes() {
        return {D()->text_metallurgy->text, D()->text_cultivate->text, D()->text_gather->text, D()->text_lucky->text};
    }
    // Gives an empty string while no tip dialog or no text exists, so a test can compare without
    // checking first.
    static std::string Tip() { return UITipsDialog::Ins && UITipsDialog::Ins->Text ? UITipsDialog::Ins->Text->text : ""; }
};

TEST_F(ElfDetail, ShowsTheElfAndHoldingTheSecondLandShowsItsShare) {
    Elf(11, "cfgID: 70101 level: 5 effortValue: 350");  // the third mood band: +5 +5 +5 +3
    OpenDetail(11);
    ASSERT_NE(D(), nullptr);
    EXPECT_EQ(D()->text_name->text, "Pip");
    EXPECT_EQ(D()->img_elf->sprite, "sprite/common/elf/body/70101.png");
    EXPECT_EQ(D()->text_level->text, "Lv.5");
    EXPECT_EQ(D()->text_max_level->text, "/20");
    int stars = 0;
    for (const auto& star : D()->starArr) stars += star->activeSelf();
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(D()->text_intimacy_stage->text, "I");
    EXPECT_EQ(D()->text_intimacy_value->text, "0/0");
    EXPECT_TRUE(Shown(D()->btn_secondary));

    const ElfInfo& pip = *Record(11);
    std::vector<std::string> main, vice;
    for (int attribute : {3, 2, 1, 4}) {
        const std::int64_t p = pip.ElfPanelShowProperty(attribute);
        main.push_back(std::to_string(p));
        // The second land's share is 70 percent, rounded up in whole numbers: 19 gives (133000 +
        // 9999) / 10000 = 14, and 25 gives (175000 + 9999) / 10000 = 18.
        vice.push_back(std::to_string((p * 7000 + 9999) / 10000));
    }
    EXPECT_EQ(Attributes(), main);
    // The fixed numbers back up the computed ones: a wrong result of ElfPanelShowProperty would
    // appear in both the dialog and the list above, and only this line would notice.
    EXPECT_EQ(Attributes(), (std::vector<std::string>{"19", "25", "27", "13"}));
    // The hold works during the close clip too: it is not wrapped.
    ASSERT_TRUE(D()->btn_secondary->TouchDown());
    EXPECT_EQ(Attributes(), (std::vector<std::string>{"14", "18", "19", "10"}));
    EXPECT_EQ(Attributes(), vice);
    EXPECT_TRUE(Shown(D()->node_secondary));
    EXPECT_FALSE(Shown(D()->node_main));
    ASSERT_TRUE(D()->btn_secondary->TouchUp());
    EXPECT_EQ(Attributes(), main);
    EXPECT_TRUE(Shown(D()->node_main));
    EXPECT_EQ(Sent(), 0u) << "a release is no click of any action";
}

TEST_F(ElfDetail, AnElfWithoutASecondLandHasNoSecondButton) {
    Elf(13, "cfgID: 70301 level: 2");
    OpenDetail(13);
    EXPECT_FALSE(Shown(D()->btn_secondary));
}

TEST_F(ElfDetail, TheAwakenButtonShowsFromTheThresholdAndNeverAtTheLastStageOrInThePicker) {
    struct Case {
        const char* fields;
        int context;
        bool button;
        double bar;
        const char* stage;
    };
    // The bar is the value over the stage's threshold, so 9 of 10 gives 0.9. The numeral is the
    // stage plus one. At stage 3, the last, the bar stays at 0 however large the value, and in the
    // picker a full bar still brings no button.
    const Case cases[] = {
        {"awakenValue: 9", ElfDetailController::Nursery, false, 0.9, "觉醒I"},
        {"awakenValue: 10", ElfDetailController::Nursery, true, 1.0, "觉醒I"},
        {"awakenStage: 2 awakenValue: 60", ElfDetailController::None, true, 1.0, "觉醒III"},
        {"awakenStage: 3 awakenValue: 999", ElfDetailController::Nursery, false, 0.0, "觉醒IV"},
        {"awakenValue: 10", ElfDetailController::ElfSel, false, 1.0, "觉醒I"},
    };
    // The button, its effect and its tip go together, and the plain text shows exactly when they
    // do not. Each round closes the dialog, so the next case is read by a fresh opening.
    for (const Case& c : cases) {
        Elf(11, std::string("cfgID: 70101 level: 5 ") + c.fields);
        OpenDetail(11, c.context);
        EXPECT_EQ(Shown(D()->btn_awaken), c.button) << c.fields << " context " << c.context;
        EXPECT_EQ(Shown(D()->fx_awaken), c.button) << c.fields;
        EXPECT_EQ(Shown(D()->tran_awakenTip), c.button) << c.fields;
        EXPECT_EQ(Shown(D()->text_awaken), !c.button) << c.fields;
        EXPECT_DOUBLE_EQ(D()->progress_awaken->value, c.bar) << c.fields;
        EXPECT_EQ(D()->text_awaken->text, c.stage) << c.fields;
        UIManager::Ins->CloseDialog<ElfDetailDialog>();
        Seconds(0.5);
    }
}

TEST_F(ElfDetail, AwakeningSendsTheRequest) {
    Elf(11, "cfgID: 70101 level: 5 awakenValue: 10");
    OpenDetail(11);
    ASSERT_TRUE(Click(D()->btn_awaken));
    EXPECT_EQ(LastOpcode(), Enum::OpcodeNumber(Enum::Opcode::C2G_ElfAwake));
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfAwake>().elfkey(), 11u);
}

// Steps of 18.75 gold a level for this elf: each step to its ceiling, then summed.
TEST_F(ElfDetail, LevelUpCostsAreSummedStepCeilingsAndTheGoldIsTestedOnTheClick) {
    // From level 5 one step costs 18.75 x 5 = 93.75, so 94. Ten steps, from level 5 to 14, add up
    // as 94 + 113 + 132 + 150 + 169 + 188 + 207 + 225 + 244 + 263 = 1785; rounding only the total
    // of 1781.25 would give 1782.
    Elf(21, "cfgID: 70102 level: 5");
    Hold(500, 93);
    OpenDetail(21);
    EXPECT_TRUE(Shown(D()->node_levelup));
    EXPECT_FALSE(Shown(D()->node_evolution));
    EXPECT_EQ(D()->text_levelup_one_cost->text, "94");
    EXPECT_EQ(D()->text_levelup_ten->text, "升10级");
    EXPECT_EQ(D()->text_levelup_ten_cost->text, "1785");

    // One below: message 1000 and nothing sent; exactly the cost sends.
    ASSERT_TRUE(Click(D()->btn_levelup_one));
    EXPECT_EQ(Tip(), "Not enough gold.");
    EXPECT_EQ(Sent(), 0u);
    // The gold changes while the dialog stays open, and the next click already counts it: the
    // amount is read at the click, not kept from the opening.
    Hold(500, 94);
    ASSERT_TRUE(Click(D()->btn_levelup_one));
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfLevelUp>().uplevel(), 1);
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfLevelUp>().elfkey(), 21u);

    Hold(500, 1784);
    ASSERT_TRUE(Click(D()->btn_levelup_ten));
    EXPECT_EQ(Sent(), 1u);
    Hold(500, 1785);
    // The elf's level-up waits for its answer (here a refusal) before the next goes.
    ASSERT_TRUE(Click(D()->btn_levelup_ten));
    // The gold is now enough, yet the count stays at 1 because the first request has had no
    // answer. The refusal delivered next frees the elf, and the same click then goes out with ten
    // levels.
    EXPECT_EQ(Sent(), 1u);
    ASSERT_TRUE(Deliver<Veltara::G2C_ElfLevelUp>("error { code: 1000 }"));
    ASSERT_TRUE(Click(D()->btn_levelup_ten));
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfLevelUp>().uplevel(), 10);
}

TEST_F(ElfDetail, TheSecondButtonTakesTheLevelsLeftAndHidesAtOne) {
    Hold(500, 100000);
    // With a maximum of 20, level 17 leaves three levels, so the second button offers and sends 3
    // instead of 10. At level 19 it would repeat the first button and is hidden.
    Elf(11, "cfgID: 70101 level: 17");
    OpenDetail(11);
    EXPECT_EQ(D()->text_levelup_ten->text, "升3级");
    EXPECT_EQ(D()->text_levelup_ten_cost->text, "540");  // 170 + 180 + 190
    ASSERT_TRUE(Click(D()->btn_levelup_ten));
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfLevelUp>().uplevel(), 3);
    UIManager::Ins->CloseDialog<ElfDetailDialog>();
    Seconds(0.5);
    Elf(11, "cfgID: 70101 level: 19");
    OpenDetail(11);
    EXPECT_EQ(D()->text_levelup_one_cost->text, "190");
    EXPECT_FALSE(Shown(D()->btn_levelup_ten));
}

TEST_F(ElfDetail, AClickDuringTheOpenClipIsIgnored) {
    Hold(500, 100000);
    Elf(11, "cfgID: 70101 level: 5");
    // Context and elf are static and must be set before the dialog opens, since it takes them from
    // there. The dialog is opened by hand so that only one frame passes and the open clip is still
    // running at the click.
    ElfDetailController::Context = ElfDetailController::Nursery;
    ElfDetailController::ElfInfo = Record(11);
    UIManager::Ins->OpenDialog<ElfDetailDialog>();
    Frames(1);
    D()->btn_levelup_one->Click();
    EXPECT_EQ(Sent(), 0u);
    Seconds(0.5);
    ASSERT_TRUE(Click(D()->btn_levelup_one));
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(ElfDetail, AStepWithoutAnExpRowShowsNoCostAndItsButtonSendsNothing) {
    // A cap beyond the experience table, whose rows end at level 30.
    cfg_gen::fairy_list fairies;
    for (const auto& row : _cfg.fairy) *fairies.add_datas() = row;
    for (auto& row : *fairies.mutable_datas())
        if (row.id() == 70103) row.set_maxlvl(40);
    fairies.set_count(fairies.datas_size());
    ASSERT_TRUE(_cfg.fairy.LoadBytes(fairies.SerializeAsString(), "fixture"));
    Hold(500, 100000);
    Elf(31, "cfgID: 70103 level: 30");
    OpenDetail(31);
    // The single step from level 30 finds its row. Ten steps would need the rows 30 to 39, and
    // since 31 is already missing the whole sum is left blank; a partial sum would understate the
    // price.
    EXPECT_EQ(D()->text_levelup_one_cost->text, "900");
    EXPECT_EQ(D()->text_levelup_ten_cost->text, "");
    EXPECT_TRUE(Logged(Tavu::LogLevel::Error, "ElfDetailDialog.LevelStepCost: no exp row of level 31"));
    // The button still takes the click, but without a known cost no request leaves, even with
    // plenty of gold.
    ASSERT_TRUE(Click(D()->btn_levelup_ten));
    EXPECT_EQ(Sent(), 0u);
    ASSERT_TRUE(Click(D()->btn_levelup_one));
    EXPECT_EQ(Sent(), 1u);
    UIManager::Ins->CloseDialog<ElfDetailDialog>();
    Seconds(0.5);
    // One level higher even the single step has no row, so the first button falls silent as well
    // and the count stays at 1.
    Elf(31, "cfgID: 70103 level: 31");
    OpenDetail(31);
    EXPECT_EQ(D()->text_levelup_one_cost->text, "");
    ASSERT_TRUE(Click(D()->btn_levelup_one));
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(ElfDetail, EvolutionAtTheMaximumLevelTestsTheMaterialOnTheClick) {
    // Level 20 is the maximum of 70101, so the evolution section takes the place of the level-up
    // one.
    Elf(11, "cfgID: 70101 level: 20");
    Hold(504, 4);
    OpenDetail(11);
    EXPECT_FALSE(Shown(D()->node_levelup));
    ASSERT_TRUE(Shown(D()->node_evolution));
    EXPECT_EQ(D()->text_evolution_cost->text, "4/5");
    // With 4 of 5 held the click sends nothing and opens the access dialog for item 504. After
    // that is closed and a fifth is held, the same button in the same dialog sends: the material,
    // like the gold, is counted at the click.
    ASSERT_TRUE(Click(D()->btn_evolution));
    EXPECT_EQ(Sent(), 0u);
    Seconds(0.5);
    ASSERT_NE(UIItemAccessDialog::Ins, nullptr);
    EXPECT_EQ(UIItemAccessDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(UIItemAccessDialog::Ins->CfgID, 504);
    UIManager::Ins->CloseDialog<UIItemAccessDialog>();
    Seconds(0.5);
    Hold(504, 5);
    ASSERT_TRUE(Click(D()->btn_evolution));
    EXPECT_EQ(LastOpcode(), Enum::OpcodeNumber(Enum::Opcode::C2G_ElfEvolution));
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfEvolution>().elfkey(), 11u);
}

TEST_F(ElfDetail, AtTheMaximumWithoutAnEvolutionNoBottomSectionShows) {
    // 70301 is at its maximum but has no evolution, so neither section applies, and the busy
    // section belongs to the picker only.
    Elf(13, "cfgID: 70301 level: 20");
    OpenDetail(13);
    EXPECT_FALSE(Shown(D()->node_levelup));
    EXPECT_FALSE(Shown(D()->node_evolution));
    EXPECT_FALSE(Shown(D()->node_busy));
}

TEST_F(ElfDetail, InThePickerTheBusySectionSaysWhatTheElfDoesAndWhere) {
    Elf(11, "cfgID: 70101 level: 5");
    // Elf 11 is listed in this area for every case, but the place is named for holder type 1
    // alone. A type without a text, such as 9, leaves both texts empty while the section stays
    // visible.
    Change("gathersChange { unlockAreaMap { key: 1 value { type: 1 cfgId: 101 elfsKey: [11] } } }");
    struct Case {
        int holder;
        const char* what;
        const char* where;
    };
    const Case cases[] = {{0, "空闲中", ""}, {1, "探索中", "Whispering Meadow"}, {2, "培育中", ""},
                          {3, "炼金中", ""}, {9, "", ""}};
    for (const Case& c : cases) {
        Elf(11, "cfgID: 70101 level: 5 holderType: " + std::to_string(c.holder));
        OpenDetail(11, ElfDetailController::ElfSel);
        EXPECT_TRUE(Shown(D()->node_busy)) << c.holder;
        EXPECT_FALSE(Shown(D()->node_levelup)) << c.holder;
        EXPECT_FALSE(Shown(D()->node_evolution)) << c.holder;
        EXPECT_EQ(D()->text_busy_what->text, c.what) << c.holder;
        EXPECT_EQ(D()->text_busy_where->text, c.where) << c.holder;
        UIManager::Ins->CloseDialog<ElfDetailDialog>();
        Seconds(0.5);
    }
}

TEST_F(ElfDetail, AnElfTheMapNoLongerHoldsShowsNothingAndSendsNothing) {
    Hold(500, 100000);
    ElfDetailController::Context = ElfDetailController::Nursery;
    // Key 99 was never added, so the dialog opens on a reference that leads to no elf. It records
    // this once and leaves its sections and the awaken button hidden.
    ElfDetailController::ElfInfo = ElfRef::OfKey(99);
    UIManager::Ins->OpenDialog<ElfDetailDialog>();
    Seconds(0.5);
    EXPECT_EQ(Errors(), (Lines{"ElfDetailDialog.Refresh: the elf of key 99 is no longer held; nothing done"}));
    EXPECT_FALSE(Shown(D()->node_levelup));
    EXPECT_FALSE(Shown(D()->btn_awaken));
    UIManager::Ins->CloseDialog<ElfDetailDialog>();
    Seconds(0.5);

    // Gone while shown: the click records it and sends nothing.
    Elf(11, "cfgID: 70101 level: 5");
    OpenDetail(11);
    // The elf is removed while its dialog is open, so each action has to look it up again instead
    // of relying on what was shown. The exact list below also shows that holding and releasing the
    // second-land button records nothing.
    Change("elfsChange { del: [11] }");
    log.Clear();
    ASSERT_TRUE(Click(D()->btn_levelup_one));
    ASSERT_TRUE(D()->btn_secondary->TouchDown());
    ASSERT_TRUE(D()->btn_secondary->TouchUp());
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Errors(), (Lines{"ElfDetailDialog.LevelUp: the elf of key 11 is no longer held; nothing done"}));
}

}  // namespace
}  // namespace layer::nurserytest
