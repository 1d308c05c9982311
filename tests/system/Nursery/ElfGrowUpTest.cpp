// The growth results: the badges and the attribute rows with their gains,
// the level-up sound, a key the elf map does not hold, and the chain that
// hands the front back to the detail dialog when a result closes.
#include "client/nursery.pb.h"
#include "system/ComWidget/ElfCardItem.h"
#include "system/ComWidget/GradeShow.h"
#include "system/ComWidget/PropertyWidget.h"
#include "system/Nursery/ElfGrowUp.h"
#include "system/Nursery/NurseryFixture.h"

namespace layer::nurserytest {
namespace {

// Opens a result dialog directly by show type, elf key and gain, then flattens its badges and rows
// to strings so that one compare covers a whole dialog. The last test instead reaches the dialog
// by tapping through the roster and delivering a reply.
class ElfGrowUp : public NurseryFixture {
protected:
    template <typename T>
    static T* Open(int showType, std::uint32_t key, std::int64_t up) {
        UIManager::Ins->OpenDialog<T>(ViewArgs::Of(ElfGrowUpBase::Args{showType, key, up}));
        Seconds(0.5);
        return T::Ins;
    }
    // The next-grade texts of both badges, and whether the current-grade ones show.
    static std::vector<std::string> Badges(ElfGrowUpBase* d) {
        std::vector<std::string> out;
        for (auto* badge : {d->ctl_before.get(), d->ctl_after.get()}) {
            // A badge the dialog lacks adds nothing, so the list gets shorter; a hidden text adds
            // "-" and keeps its place.
            if (!badge) continue;
            out.push_back(badge->curGrade->enabled ? badge->curGrade->text : "-");
            out.push_back(badge->nextGrade->enabled ? badge->nextGrade->text : "-");
        }
        return out;
    }
    // Each row as "value gain", gathering first.
    static std::vector<std::string> Rows(ElfGrowUpAttribute* d) {
        std::vector<std::string> out;
        for (const auto& row : d->AttributeRows)
            out.push_back(row ? row->curProNum->text + " " + row->upnum->text : "none");
        return out;
    }
    static std::string Gains(const ElfInfo& elf, const ElfInfo::PropertyArgs& then) {
        std::string out;
        // The gain is the difference of two panel values, now and under the arguments in then, so
        // the expected text follows the rounding of ElfPanelShowProperty.
        for (int i = 1; i <= 4; ++i)
            out += std::to_string(elf.ElfPanelShowProperty(i)) + " +" +
                   std::to_string(elf.ElfPanelShowProperty(i) - elf.ElfPanelShowProperty(i, then)) + ";";
        return out;
    }
};

// Values are rounded up before they are subtracted: luck at level 15 is (8 + 14) * 1.1 = 24.2,
// shown as 25, and at level 5 it is 12 * 1.1 = 13.2, shown as 14, hence +11.
TEST_F(ElfGrowUp, ALevelResultShowsBothLevelsTheGainsAndPlaysItsSound) {
    Elf(21, "cfgID: 70102 level: 15");
    ElfGrowUpLevel* d = Open<ElfGrowUpLevel>(1, 21, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text_name->text, "Pip the Bright");
    // The earlier level is not passed in; it is the record's 15 less the gain of 10.
    EXPECT_EQ(Badges(d), (std::vector<std::string>{"-", "Lv.5", "-", "Lv.15"}));
    // Gathering 18 + 3 a level, luck 8 + 1, both times the first stage's 1.1.
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"66 +33", "63 +33", "44 +22", "25 +11"}));
    EXPECT_EQ(d->AttributeRows[0]->attribute, 1);
    EXPECT_EQ(d->AttributeRows[2]->attribute, 3);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"sounds/upgrade.mp3"}));
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ElfGrowUp, NoGrowthShowsPlusZero) {
    Elf(11, "cfgID: 70101 level: 5");
    ElfGrowUpLevel* d = Open<ElfGrowUpLevel>(1, 11, 0);
    // A missing row reads "none" and has no space, so substr throws on npos and the test fails.
    for (const std::string& row : Rows(d)) EXPECT_EQ(row.substr(row.find(' ')), " +0") << row;
}

TEST_F(ElfGrowUp, AnAwakeningResultShowsBothStagesAndNoSound) {
    Elf(11, "cfgID: 70101 level: 5 awakenStage: 1");
    ElfGrowUpAwaken* d = Open<ElfGrowUpAwaken>(2, 11, 1);
    EXPECT_EQ(Badges(d), (std::vector<std::string>{"-", "觉醒I", "-", "觉醒II"}));
    std::string rows;
    for (const std::string& row : Rows(d)) rows += row + ";";
    // Stage 0 is the record's stage 1 less the gain of 1; the empty arguments leave the other
    // inputs as the record has them.
    EXPECT_EQ(rows, Gains(*Record(11), {std::nullopt, 0, std::nullopt, std::nullopt}));
    EXPECT_EQ(Rows(d)[0], "25 +3");  // gathering 20: 22 at the first stage, 25 at the second
    EXPECT_EQ(Effects(), std::vector<std::string>{});
}

TEST_F(ElfGrowUp, AnEvolutionResultShowsTheLevelAgainstTheNewFormsLevelsWithoutRowsOrSound) {
    Elf(11, "cfgID: 70102 level: 20");
    ElfGrowUpEvolution* d = Open<ElfGrowUpEvolution>(3, 11, 0);
    EXPECT_EQ(d->text_name->text, "Pip the Bright");
    EXPECT_EQ(d->img_elf->sprite, "sprite/common/elf/body/70102.png");
    // Both texts of a badge are on here, so no "-" appears, and the level is the same before and
    // after.
    EXPECT_EQ(Badges(d), (std::vector<std::string>{"Lv.20", "/1", "Lv.20", "/30"}));
    EXPECT_EQ(Effects(), std::vector<std::string>{});
}

TEST_F(ElfGrowUp, AKeyMissingFromTheMapShowsEmptyBadgesAndStillCloses) {
    ElfGrowUpLevel* d = Open<ElfGrowUpLevel>(1, 99, 3);
    EXPECT_EQ(Errors(), (Lines{"ElfGrowUpLevel.Refresh: the elf of key 99 is not in the elf map; nothing shown"}));
    EXPECT_EQ(Badges(d), (std::vector<std::string>{"-", "-", "-", "-"}));
    // A lone space is an empty value joined to an empty gain: the rows exist but hold no text,
    // unlike "none".
    EXPECT_EQ(Rows(d), (std::vector<std::string>{" ", " ", " ", " "}));
    EXPECT_EQ(Effects(), std::vector<std::string>{});
    d->OnBgClick();
    Seconds(0.5);
    EXPECT_EQ(d->ViewState, BaseView::Empty);
}

// The roster behind, the detail in front: the result takes the detail's
// place and the chain reopens it, showing the grown elf.
TEST_F(ElfGrowUp, AResultTakesTheDetailsPlaceAndHandsItBackRefreshed) {
    Hold(500, 100000);
    Elf(11, "cfgID: 70101 level: 5");
    UIManager::Ins->OpenDialog<NurseryDialog>();
    Seconds(0.5);
    auto* card = dynamic_cast<ElfCardItem*>(NurseryDialog::Ins->scrollview->ShownCell(0));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Click(card->btn_detail));
    Seconds(0.5);
    ASSERT_TRUE(Click(ElfDetailDialog::Ins->btn_levelup_ten));
    // The reply is delivered by hand below, so the request is checked here, before anything has
    // grown.
    EXPECT_EQ(LastRequest<Veltara::C2G_ElfLevelUp>().uplevel(), 10);
    ASSERT_TRUE(Deliver<Veltara::G2C_ElfLevelUp>(
        "changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 15 } } } } elfKey: 11 upLevel: 10"));
    Seconds(1);
    // The detail stays in the chain while its view state is Empty; that entry is what brings it
    // back once the result closes.
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NurseryDialog", "ElfDetailDialog", "ElfGrowUpLevel"}));
    EXPECT_EQ(ElfDetailDialog::Ins->ViewState, BaseView::Empty);
    EXPECT_EQ(card->text_level->text, "Lv.15") << "the roster's cell refreshed behind";
    ElfGrowUpLevel::Ins->OnBgClick();
    Seconds(1);
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NurseryDialog", "ElfDetailDialog"}));
    EXPECT_EQ(ElfDetailDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ElfDetailDialog::Ins->text_level->text, "Lv.15");
    // The label reads five levels although the same button asked for ten at level 5, so it has to
    // be worked out again from the grown record.
    EXPECT_EQ(ElfDetailDialog::Ins->text_levelup_ten->text, "升5级");
    EXPECT_EQ(Errors(), Lines{});
}

}  // namespace
}  // namespace layer::nurserytest
