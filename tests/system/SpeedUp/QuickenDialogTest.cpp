// The speed-up dialog: one row per speed-up item, the refusal once the chosen
// time covers what is left, the time display, confirm and back, and its
// refresh and rows across openings.
#include "OpenArgs.h"
#include "cfg_msg/message.pb.h"
#include "config_tables/cfg.h"
#include "system/ComWidget/NumSelectWidget.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/ComWidget/VariableItem.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameDefineData.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"

namespace layer::itemstest {
namespace {

// speedUpTime of the sample data: 501 takes 5 minutes off, 502 30, 503 60.
class SpeedUp : public ItemsFixture {
protected:
    static constexpr std::int64_t kNow = 1'700'000'000;

    void SetUp() override {
        ItemsFixture::SetUp();
        TimeUtil::SyncServerTime(kNow * 1000);
    }
    // Work that began `ago` seconds before now and ends `left` after it; the
    // open clip has ended when it returns.
    void Open(std::int64_t ago, std::int64_t left) {
        ui->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{
            kNow - ago, kNow + left, [this](const std::vector<UIQuickenDialog::Quicken>& data) { confirms.push_back(data); }}));
        dialog = UIQuickenDialog::Ins;
        ASSERT_NE(dialog, nullptr);
        Seconds(0.3);
        ASSERT_EQ(dialog->RowCount(), 3u);
        ASSERT_NE(dialog->Timer(), nullptr);
    }
    [[nodiscard]] NumSelectWidget* Selector(std::size_t i) const { return dialog->Row(i)->Selector(); }
    [[nodiscard]] std::vector<std::int64_t> Counts() const {
        std::vector<std::int64_t> out;
        for (const auto& q : dialog->QuickenData) out.push_back(q.UseCount);
        return out;
    }
    [[nodiscard]] bool ConfirmEnabled() const { return dialog->btn_confirm->touchEnabled; }
    // Refresh registrations of the dialog (its per-frame hook aside).
    [[nodiscard]] int Refreshes() const {
        int n = 0;
        for (const auto& item : ScheduleUtil::Default()->scheduleList())
            n += item->isValid && item->target() == dialog && item->interval == UIQuickenDialog::kRefreshSeconds;
        return n;
    }
    [[nodiscard]] std::string Label() const { return dialog->Timer()->preTimerLabel->text; }
    [[nodiscard]] std::pair<double, double> Bars() const {
        return {dialog->Timer()->timerProgress->value, dialog->Timer()->timerProgressAdd->value};
    }
    [[nodiscard]] static std::string Toast() { return UITipsDialog::Ins ? UITipsDialog::Ins->Text->text : ""; }

    UIQuickenDialog* dialog = nullptr;
    std::vector<std::vector<UIQuickenDialog::Quicken>> confirms;
};

TEST_F(SpeedUp, RowsShowTheStockAndConfirmIsEnabledWhileSomeCountIsAboveZero) {
    Hold(501, 3);
    Hold(502, 2);
    Open(0, 5 * 3600);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(dialog->Row(i)->ItemID, 501 + static_cast<int>(i));
    EXPECT_EQ(dialog->Row(0)->Card()->count->text, "3");
    EXPECT_EQ(dialog->Row(2)->Card()->count->text, "0");
    EXPECT_FALSE(ConfirmEnabled());

    Selector(0)->OnAddBtn();
    Selector(0)->OnAddBtn();
    EXPECT_TRUE(ConfirmEnabled());
    Selector(1)->OnAddBtn();
    Selector(1)->OnMinusBtn();
    EXPECT_TRUE(ConfirmEnabled());  // the first row is still at 2
    Selector(0)->OnMinusBtn();
    Selector(0)->OnMinusBtn();
    EXPECT_FALSE(ConfirmEnabled());

    // Not held: both buttons of its selector are off and it stays at 0.
    EXPECT_FALSE(Selector(2)->add->touchEnabled);
    EXPECT_FALSE(Selector(2)->minus->touchEnabled);
    Selector(2)->OnAddBtn();
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(SpeedUp, MoreIsRefusedOnlyOnceTheChosenTimeCoversWhatIsLeft) {
    struct Case {
        std::size_t row;
        int accepted;  // of four presses, with 10 minutes left
    };
    Hold(501, 9);
    Hold(503, 9);
    // Five-minute items: the second reaches the end, the third is refused.
    // One hour: the first already covers it and is still taken.
    for (const Case& c : std::vector<Case>{{0, 2}, {2, 1}}) {
        Open(600, 600);
        for (int i = 0; i < 4; ++i) Selector(c.row)->OnAddBtn();
        EXPECT_EQ(Counts()[c.row], c.accepted) << c.row;
        EXPECT_EQ(Toast(), _cfg.get_message(1025)->desc()) << c.row;
        Selector(c.row)->OnMinusBtn();  // steps down are never refused
        EXPECT_EQ(Counts()[c.row], c.accepted - 1) << c.row;
        ui->CloseDialog<UIQuickenDialog>();
        Seconds(0.5);
    }
}

TEST_F(SpeedUp, TimeDisplayShowsWhatIsLeftAndBothShares) {
    Hold(503, 2);
    Open(600, 600);  // half done
    EXPECT_EQ(Label(), "10分0秒");
    EXPECT_EQ(dialog->Timer()->aftTimerLabel->text, "10分0秒");
    EXPECT_EQ(Bars(), (std::pair<double, double>{0.5, 0.5}));
    Selector(2)->OnAddBtn();  // an hour against ten minutes
    EXPECT_EQ(dialog->ExtraTime, 3600);
    EXPECT_EQ(Label(), "0分0秒");  // never below 0
    EXPECT_EQ(Bars(), (std::pair<double, double>{0.5, 1.0}));  // the bar shows at most all of it
}

TEST_F(SpeedUp, WorkWithoutLengthShowsFullBars) {
    for (auto [ago, left] : std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}, {-30, -30}, {-60, 30}}) {
        Open(ago, left);
        EXPECT_EQ(Bars(), (std::pair<double, double>{1, 1})) << ago << " " << left;
        ui->CloseDialog<UIQuickenDialog>();
        Seconds(0.5);
    }
}

// Times no server keeps, at the 64-bit limits: the display saturates (the
// share done is tiny, never beyond 0..1) and each time gets one record, not
// one at every refresh.
TEST_F(SpeedUp, TimesAtTheLimitsSaturateWithOneRecordEach) {
    log.Clear();
    ui->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{INT64_MIN, INT64_MAX, nullptr}));
    dialog = UIQuickenDialog::Ins;
    ASSERT_NE(dialog, nullptr);
    Seconds(3.3);  // past a few refreshes
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (Lines{"UIQuickenDialog.TimeShow: server time out of range: -9223372036854775808",
                     "UIQuickenDialog.TimeShow: server time out of range: 9223372036854775807"}));
    EXPECT_EQ(Label().rfind("2562047787542993时", 0), 0u) << Label();  // INT64_MAX - now seconds, in hours
    const auto [done, chosen] = Bars();
    EXPECT_GE(done, 0);
    EXPECT_LT(done, 1e-9);
    EXPECT_EQ(chosen, done);
}

TEST_F(SpeedUp, ConfirmHandsEveryEntryAndClosesNothingBackClosesWithoutIt) {
    Hold(502, 1);
    Open(0, 7200);
    Selector(1)->OnAddBtn();
    ASSERT_TRUE(dialog->btn_confirm->Click());
    ASSERT_EQ(confirms.size(), 1u);
    ASSERT_EQ(confirms[0].size(), 3u);
    EXPECT_EQ(confirms[0][0].ItemID, 501);
    EXPECT_EQ(confirms[0][0].UseCount, 0);
    EXPECT_EQ(confirms[0][1].AddTime, 30);
    EXPECT_EQ(confirms[0][1].UseCount, 1);
    Seconds(0.5);
    EXPECT_EQ(dialog->ViewState, BaseView::Show);
    ASSERT_TRUE(dialog->btn_back->Click());
    Seconds(0.5);
    EXPECT_EQ(dialog->ViewState, BaseView::Empty);
    EXPECT_EQ(confirms.size(), 1u);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(SpeedUp, RefreshRunsFromTheOpenClipsEndToTheCloseClipsStart) {
    ui->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{kNow, kNow + 600, {}}));
    dialog = UIQuickenDialog::Ins;
    Frames(2);
    EXPECT_EQ(Refreshes(), 0);
    Seconds(0.3);
    EXPECT_EQ(Refreshes(), 1);
    Seconds(2);
    EXPECT_EQ(Label(), "9分58秒");
    ui->CloseDialog<UIQuickenDialog>();
    EXPECT_EQ(Refreshes(), 0);

    // Opened again during its close clip: one refresh, and none once closed.
    ui->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{kNow, kNow + 600, {}}));
    Seconds(0.5);
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(dialog->InstanceCount(), 1u);
    ui->CloseDialog<UIQuickenDialog>();
    Seconds(0.5);
    EXPECT_EQ(Refreshes(), 0);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(SpeedUp, ChainReopensTheSameWorkWithCountsStartingAgain) {
    Hold(501, 5);
    Open(0, 3600);
    Selector(0)->OnAddBtn();
    UiFixture::Open("ChainA");  // not allied: the speed-up dialog closes for real
    Seconds(0.6);
    EXPECT_EQ(dialog->ViewState, BaseView::Empty);
    Close("ChainA");
    Seconds(0.6);
    EXPECT_EQ(dialog->ViewState, BaseView::Show);
    EXPECT_EQ(dialog->OverTime, kNow + 3600);
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_FALSE(ConfirmEnabled());
    Selector(0)->OnAddBtn();
    dialog->btn_confirm->Click();
    EXPECT_EQ(confirms.size(), 1u);  // the caller's callback was kept
}

TEST_F(SpeedUp, LayoutRowsAndSpeedUpItemsThatDoNotMatch) {
    auto& entries = GameData::GameDefine->speedUpTime;
    entries.push_back({504, 10});
    ui->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{kNow, kNow + 600, {}}));
    dialog = UIQuickenDialog::Ins;
    Seconds(0.3);
    EXPECT_EQ(Errors(), Lines{"UIQuickenDialog: the layout has 3 rows for 4 speed-up items; the rest are not offered"});
    EXPECT_EQ(dialog->QuickenData.size(), 4u);
    ui->CloseDialog<UIQuickenDialog>();
    Seconds(0.5);
    log.Clear();

    entries.resize(2);
    ui->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{kNow, kNow + 600, {}}));
    Seconds(0.3);
    EXPECT_FALSE(dialog->Row(2)->sceneObject->activeSelf());
    EXPECT_TRUE(dialog->Row(1)->sceneObject->activeSelf());
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(SpeedUp, RunnerOpensItFromTheServerTimeNowAndRecordsTheCounts) {
    const runner::OpenArgsEntry* entry = runner::FindOpenArgs("UIQuickenDialog");
    ASSERT_NE(entry, nullptr);
    ViewArgs args;
    std::string why;
    for (const std::vector<runner::Word>& bad : std::vector<std::vector<runner::Word>>{
             {{"600"}}, {{"600"}, {"1"}, {"2"}}, {{"ten"}, {"600"}}, {{"600"}, {"1.5"}}}) {
        EXPECT_FALSE(entry->read(bad, args, why)) << bad.size();
        EXPECT_FALSE(why.empty());
    }
    ASSERT_TRUE(entry->read({{"600"}, {"300"}}, args, why)) << why;
    const auto* a = args.As<UIQuickenDialog::Args>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->StartTime, kNow - 600);
    EXPECT_EQ(a->OverTime, kNow + 300);
    a->OnConfirm({{501, 5, 2}, {502, 30, 0}});
    EXPECT_EQ(Infos().back(), "runner: callback quicken-confirm ran with 501:2 502:0");
}

}  // namespace
}  // namespace layer::itemstest
