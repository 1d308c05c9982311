// The experience bar: the show's steps and timing, the wrap on a level rise
// and the level-up dialog it opens, a refused loss, and bars that never show
// a ratio that is no number.
#include <cmath>

#include "system/ComWidget/PlayerExpShowWidget.h"
#include "system/CommonView/OstrelLvUpDialog.h"
#include "system/ComWidget/GradeShow.h"
#include "system/ComWidget/CurrencyShowWidgets.h"
#include "system/Progress/ProgressFixture.h"

namespace layer::progresstest {
namespace {

using Widget = ECDTopWidgetDialog::PlayerExpShowWidget;

class ExpBar : public ProgressFixture {
protected:
    void Open(std::int64_t preExp, std::int64_t preLv, std::int64_t targetLv, std::int64_t aftExp) {
        ECDTopWidgetDialog::Args a;
        a.preExp = preExp;
        a.preLv = preLv;
        a.targetLv = targetLv;
        a.aftExp = aftExp;
        a.OnLvUpShowCallback = [this](Object*) { ++levelUps; };
        a.OnShowComplete = [this](Object*) { ++completions; };
        a.OnDisappearCallback = [this](Object*) { ++disappears; };
        ui->OpenDialog<ECDTopWidgetDialog>(ViewArgs::Of(std::move(a)));
        bar = ECDTopWidgetDialog::Ins;
        ASSERT_NE(bar, nullptr);
        widget = bar->ExpObj.get();
        ASSERT_NE(widget, nullptr);
    }
    [[nodiscard]] bool BarOpen() const { return bar->ViewState == BaseView::Show; }
    [[nodiscard]] double Fill() const { return widget->expBar->fillAmount; }
    [[nodiscard]] bool LevelUpOpen() const {
        return OstrelLvUpDialog::Ins && OstrelLvUpDialog::Ins->ViewState == BaseView::Show;
    }

    ECDTopWidgetDialog* bar = nullptr;
    Widget* widget = nullptr;
    int levelUps = 0, completions = 0, disappears = 0;
};

TEST_F(ExpBar, GainWithinOneLevelFillsThenSlidesOutAndCallsBackWithTheClose) {
    SetPlayer(2, 150);  // after the gain: 150 of 200
    EventCount levelChange(Enum::TriggerMgr::CharacterLevelChange);
    Open(50, 2, 2, 150);
    EXPECT_EQ(widget->step, Widget::Appear);
    EXPECT_DOUBLE_EQ(Fill(), Widget::FillOf(0.75));  // the player's ratio until the fill starts
    EXPECT_EQ(widget->nameText->text, "Apprentice");
    Seconds(0.25);
    EXPECT_DOUBLE_EQ(Fill(), Widget::FillOf(0.75));

    // The slide-in lasts the tween's 0.3 s; the fill starts from 0.25.
    EXPECT_NEAR(RunUntil([&] { return widget->step == Widget::Show; }), 0.05, 0.02);
    Frames(1);
    EXPECT_NEAR(Fill(), Widget::FillOf(0.25 + uitest::kFrame), 1e-9);

    // Half a bar at one bar a second: within a frame of the end.
    EXPECT_NEAR(RunUntil([&] { return widget->step == Widget::Complete; }), 0.5 - 2 * uitest::kFrame, 0.02);
    EXPECT_LT(std::abs(widget->curExpRatio - 0.75), uitest::kFrame);
    EXPECT_EQ(levelUps, 0);
    EXPECT_FALSE(widget->fx_shengji->activeSelf());

    // No effect ran: the slide-out starts at the next frame.
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(widget->step, Widget::Disappear);
    EXPECT_EQ(widget->tweener->backwardCount, 1);
    EXPECT_EQ(bar->CoinObj->tweener->backwardCount, 1);
    EXPECT_EQ(bar->DiamondObj->tweener->backwardCount, 1);
    EXPECT_EQ(levelChange.count, 0);
    Frames(1);
    EXPECT_EQ(levelChange.count, 1);  // the first frame of the slide-out

    EXPECT_NEAR(RunUntil([&] { return disappears > 0; }), 0.3, 0.03);
    EXPECT_FALSE(LevelUpOpen());
    Seconds(0.2);  // the bar's close clip
    EXPECT_NE(bar->ViewState, BaseView::Show);
    EXPECT_EQ(disappears, 1);
    EXPECT_EQ(levelChange.count, 1);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ExpBar, LevelRiseWrapsOncePlaysTheEffectAndLeavesTheCallbackToTheLevelUpDialog) {
    SetPlayer(4, 200);
    EventCount levelChange(Enum::TriggerMgr::CharacterLevelChange);
    Open(100, 2, 4, 200);  // 0.5 of level 2 to 0.5 of level 4: two levels, one wrap
    RunUntil([&] { return widget->step == Widget::Show; });
    const double wrap = RunUntil([&] { return levelUps > 0; });
    EXPECT_NEAR(wrap, 0.5, 0.03);
    EXPECT_EQ(widget->curshowLv, 4);
    EXPECT_TRUE(widget->fx_shengji->activeSelf());
    EXPECT_NEAR(RunUntil([&] { return widget->step == Widget::Complete; }), 0.5, 0.03);
    EXPECT_EQ(levelUps, 1);

    // The effect's particles (1 s from the wrap) hold the completion back.
    Frames(1);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(RunUntil([&] { return completions > 0; }), 0.5, 0.05);
    EXPECT_EQ(widget->step, Widget::Disappear);
    ASSERT_TRUE(LevelUpOpen());
    OstrelLvUpDialog* dialog = OstrelLvUpDialog::Ins;
    EXPECT_EQ(dialog->ctl_before->curGrade->text, "Apprentice");
    EXPECT_EQ(dialog->ctl_after->nextGrade->text, "Novice Witch");

    Seconds(1);  // the bar slid out and closed
    EXPECT_NE(bar->ViewState, BaseView::Show);
    EXPECT_EQ(levelChange.count, 1);
    EXPECT_EQ(disappears, 0);  // still the level-up dialog's
    dialog->OnBgClick();
    EXPECT_EQ(disappears, 0);
    Seconds(0.3);
    EXPECT_EQ(disappears, 1);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ExpBar, EndRatioOfZeroAfterALevelRiseCompletesOnTheFrameOfTheWrap) {
    SetPlayer(3, 0);
    Open(100, 2, 3, 0);
    RunUntil([&] { return levelUps > 0; });
    EXPECT_EQ(widget->step, Widget::Complete);
}

TEST_F(ExpBar, LayoutDestroyedMidShowStillCallsTheOpenerOnce) {
    SetPlayer(2, 150);
    Open(50, 2, 2, 150);
    Seconds(0.5);
    Tavu::QZ::Destroy(bar->sceneObject);
    EXPECT_EQ(disappears, 1);
    Seconds(2);
    EXPECT_EQ(disappears, 1);
}

TEST_F(ExpBar, RefusedLossLogsThenClosesTheBarAndTheOpenerGoesOn) {
    struct Case {
        std::int64_t preExp, preLv, targetLv, aftExp;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {10, 3, 2, 10, "还不支持这个功能: 经验/等级回退; preExp: 10; preLv: 3; targetLv: 2; aftExp: 10"},
             {150, 2, 2, 100, "还不支持这个功能: 经验/等级回退; preExp: 150; preLv: 2; targetLv: 2; aftExp: 100"}}) {
        log.Clear();
        disappears = 0;
        Open(c.preExp, c.preLv, c.targetLv, c.aftExp);
        EXPECT_EQ(Errors(), Lines{c.error}) << c.preLv;
        EXPECT_EQ(disappears, 1) << c.preLv;
        Seconds(0.3);
        EXPECT_NE(bar->ViewState, BaseView::Show) << c.preLv;
        EXPECT_FALSE(LevelUpOpen()) << c.preLv;
        EXPECT_EQ(disappears, 1) << c.preLv;
    }
    // The next show is not refused by a bar left open.
    SetPlayer(2, 150);
    Open(50, 2, 2, 150);
    EXPECT_TRUE(BarOpen());
    EXPECT_EQ(widget->step, Widget::Appear);
}

// A level whose next_exp is 0 (the last) or that has no exp row reads 0; a
// show at one level whose ratio has reached its end completes, even when one
// long frame carries it past the end, and never wraps into a level-up.
TEST_F(ExpBar, RatiosAreNumbersAndAShowAtOneLevelNeverWraps) {
    struct Case {
        std::int64_t level, preExp, aftExp;
        double frame;  // seconds per frame once the fill runs
        bool expRow;
    };
    for (const Case& c : std::vector<Case>{
             {30, 0, 500, 1.0 / 60, true}, {40, 0, 10, 1.0 / 60, false}, {2, 100, 100, 1.0 / 60, true}, {2, 20, 40, 2.0, true}}) {
        SetPlayer(c.level, c.aftExp);
        levelUps = completions = disappears = 0;
        log.Clear();
        Open(c.preExp, c.level, c.level, c.aftExp);
        EXPECT_EQ(log.Has(Tavu::LogLevel::Error, "_cfg.exp not exists 40"), !c.expRow) << c.level;
        EXPECT_FALSE(std::isnan(Fill())) << c.level;
        RunUntil([&] { return widget->step == Widget::Show; });
        for (int i = 0; i < 5 && widget->step == Widget::Show; ++i) Frames(1, c.frame);
        EXPECT_NE(widget->step, Widget::Show) << c.level << " " << c.frame;
        EXPECT_GE(Fill(), Widget::FillOf(0)) << c.level;
        EXPECT_LE(Fill(), Widget::FillOf(1)) << c.level;
        EXPECT_FALSE(widget->fx_shengji->activeSelf()) << c.level;
        RunUntil([&] { return disappears > 0; });  // the layout goes with the close
        Seconds(0.2);
        EXPECT_EQ(levelUps, 0) << c.level;
        EXPECT_EQ(completions, 1) << c.level;
        EXPECT_EQ(disappears, 1) << c.level;
        EXPECT_FALSE(LevelUpOpen()) << c.level;
    }
}

}  // namespace
}  // namespace layer::progresstest
