// The player level-up dialog and its grade badges.
#include "system/ComWidget/GradeShow.h"
#include "system/CommonView/OstrelLvUpDialog.h"
#include "system/Progress/ProgressFixture.h"

namespace layer::progresstest {
namespace {

using GradeShow = OstrelLvUpDialog::GradeShow;

// Each test opens the dialog over the UI manager and closes it through OnBgClick. The close takes
// time, so the callback counters are read only after running frames.
class LevelUpDialog : public ProgressFixture {
protected:
    // Returns the dialog held in Ins, which after a refused opening is still the earlier one. The
    // counter is kept by pointer and must outlive the dialog.
    OstrelLvUpDialog* Open(std::int64_t pre, std::int64_t aft, int* calls) {
        ui->OpenDialog<OstrelLvUpDialog>(ViewArgs::Of(OstrelLvUpDialog::Args{pre, aft, [calls] { ++*calls; }}));
        return OstrelLvUpDialog::Ins;
    }
    // Members, not locals: a dialog still open at the end calls back as it goes.
    int calls = 0, first = 0, second = 0;
};

// The before badge uses only its curGrade text and the after badge only its nextGrade text; the
// other text of each is disabled. Level 3 reads Apprentice and level 4 Novice Witch.
TEST_F(LevelUpDialog, ShowsBothTitlesPlaysItsSoundAndCallsBackOnceAfterItsClose) {
    OstrelLvUpDialog* dialog = Open(3, 4, &calls);
    ASSERT_NE(dialog, nullptr);
    GradeShow* before = dialog->ctl_before.get();
    GradeShow* after = dialog->ctl_after.get();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->curGrade->text, "Apprentice");
    EXPECT_TRUE(before->curGrade->enabled);
    EXPECT_FALSE(before->nextGrade->enabled);
    EXPECT_EQ(after->nextGrade->text, "Novice Witch");
    EXPECT_FALSE(after->curGrade->enabled);
    EXPECT_TRUE(after->nextGrade->enabled);
    EXPECT_EQ(before->badge->sprite, "");  // no picture column: the layout's picture stays
    ASSERT_EQ(Effects(), Lines{"sounds/sfx_ui_se_level_up01.wav"});
    const auto& sound = Veltara::SoundManager::Instance().effects.back();
    EXPECT_EQ(sound.volume, 1);
    EXPECT_FALSE(sound.playIfQuiet);
    EXPECT_TRUE(sound.stopPre);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "OstrelLvUpDialog: level 3 to 4"));

    Seconds(0.3);
    dialog->OnBgClick();  // the dimmer's tap closes it
    // The tap only starts the close. The callback comes once the close is done, within the next
    // 0.3 s, and the further second shows that it does not come again.
    EXPECT_EQ(calls, 0);
    Seconds(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(dialog->ViewState, BaseView::Show);
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Errors(), Lines{});
}

// A refused opening drops its own callback: closing the dialog raises first to 1, while second
// stays 0.
TEST_F(LevelUpDialog, AnOpeningWhileOpenIsRefusedAndKeepsTheFirstCallback) {
    Open(1, 2, &first);
    Seconds(0.3);
    Open(2, 3, &second);
    EXPECT_EQ(OstrelLvUpDialog::Ins->ctl_after->nextGrade->text, "Apprentice");
    OstrelLvUpDialog::Ins->OnBgClick();
    Seconds(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// Level 30 has a witch row and 99 has none, hence exactly one error. The missing title must not
// stop the dialog, or whoever waits for the callback would never go on.
TEST_F(LevelUpDialog, LevelWithoutAWitchRowShowsNoTitleAndStillCallsBack) {
    OstrelLvUpDialog* dialog = Open(30, 99, &calls);
    EXPECT_EQ(Errors(), Lines{"_cfg.witch not exists 99"});
    EXPECT_FALSE(dialog->ctl_after->nextGrade->enabled);
    EXPECT_EQ(dialog->ctl_after->nextGrade->text, "");
    Seconds(0.3);
    dialog->OnBgClick();
    Seconds(0.3);
    EXPECT_EQ(calls, 1);
}

TEST_F(LevelUpDialog, BadgeShowsOnlyWhatItIsGiven) {
    GradeShow* badge = Open(1, 2, &calls)->ctl_before.get();
    // The picture path is given without its extension, which the badge adds. An absent title
    // disables its text.
    badge->GradeShowInit("sprite/levelup/badge_2", "Lv.1", std::nullopt);
    EXPECT_EQ(badge->badge->sprite, "sprite/levelup/badge_2.png");
    EXPECT_TRUE(badge->curGrade->enabled);
    EXPECT_FALSE(badge->nextGrade->enabled);
    // Absent values are treated differently: a missing title hides its text, but a missing picture
    // leaves the previous one in place.
    badge->GradeShowInit(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(badge->badge->sprite, "sprite/levelup/badge_2.png");
    EXPECT_FALSE(badge->curGrade->enabled);
    EXPECT_FALSE(badge->nextGrade->enabled);
}

// The flourish a layout may place removes itself once its clip has played;
// one removed earlier leaves nothing behind to fire.
TEST_F(LevelUpDialog, FlourishRemovesItselfAfterItsClip) {
    constexpr std::string_view kFlourish = "prefabs/ui/levelup/item/LvUpShow";
    // A Ref turns false once its object is destroyed, so it can be tested after the flourish has
    // gone, where a raw pointer would dangle.
    Tavu::Ref<Tavu::GameObject> flourish =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kFlourish, nullptr)->SelfRef();
    // The checks stand on both sides of the clip's end at 0.8 s: still there at 0.7 s, gone at 0.9
    // s.
    Seconds(0.7);
    EXPECT_TRUE(flourish);
    Seconds(0.2);  // the clip lasts 0.8 s
    EXPECT_FALSE(flourish);

    Tavu::Ref<Tavu::GameObject> early =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kFlourish, nullptr)->SelfRef();
    Tavu::QZ::Destroy(early);
    // Runs past the moment when the clip would have ended, so a removal still pending for the
    // destroyed object would show up as an error.
    Seconds(1);
    EXPECT_EQ(Errors(), Lines{});
}

}  // namespace
}  // namespace layer::progresstest
