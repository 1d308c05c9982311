// The mailbox and the task journal at scale. A mailbox of 1,000 mails: the
// two tabs' lists rebuilt newest first and the shown rows of the open tab
// (ten in view) filled, beside the same done plainly in the same run: a sort
// of the same mails by (time, uid) and ten plain rows setting the same texts
// and pictures and showing the same parts from values worked out beforehand
// (counter ratio_to_plain_sort_and_rows; ratio_to_plain_sort keeps the sort
// alone). One frame of the open
// mailbox while its list scrolls, so every shown row recomputes its sway,
// beside a frame of the same mailbox standing still (ratio_to_still_frame).
// The journal built over 1,000 tasks (chapters and every building's side
// tasks), beside a plain stable sort of the same tasks by (state, id)
// (ratio_to_plain_stable_sort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Handaccount/HandaccountController.h"
#include "system/Mail/MailController.h"
#include "system/Mail/MailDialog.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kMails = 1000;
constexpr int kTasks = 1000;
constexpr double kFrame = 1.0 / 60;
constexpr std::int64_t kNow = 1700000000;

void LaunchSample() {
    LaunchSampleSet(true);
    if (!UIManager::Ins) New<UIManager>();
    TimeUtil::SyncServerTime(kNow * 1000);
}

// 1,000 mails in both tabs, a tenth of them expired, creation times with
// ties; the mailbox open on its system tab with ten rows in view.
MailDialog* OpenMailbox() {
    LaunchSample();
    HoldMails(kMails, kNow);
    UIManager::Ins->OpenDialog<MailDialog>();
    Tavu::Engine::Frames(30, kFrame);
    MailDialog* mail = MailDialog::Ins;
    if (mail && mail->scrollview) mail->scrollview->SetViewWindow(0, 10);
    return mail;
}

void BM_mailbox_sort_and_fill_1000(benchmark::State& state) {
    MailDialog* mail = OpenMailbox();
    if (!mail || !mail->scrollview) {
        state.SkipWithError("the mailbox did not open");
        Shutdown();
        return;
    }
    struct Record {
        std::int64_t time, uid;
    };
    std::vector<Record> records;
    for (const auto& [uid, m] : GameData::Player->Mails) records.push_back({m->CreateTime, uid});
    std::reverse(records.begin(), records.end());
    const PlainRows drawn = Drawn(*mail->scrollview);
    Tavu::ScrollList* rows = PlainList(nullptr, drawn, false);
    rows->SetListItemCount(drawn.Rows());

    double dialog = 0, plain = 0, plainRows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        MailController::Sort();
        mail->RefreshMails();
        const auto t1 = Clock::now();
        std::vector<Record> copy = records;
        std::sort(copy.begin(), copy.end(),
                  [](const Record& a, const Record& b) { return a.time != b.time ? a.time > b.time : a.uid < b.uid; });
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        rows->SetListItemCount(drawn.Rows());
        const auto t3 = Clock::now();
        dialog += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        plainRows += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mailbox_us"] = dialog / n * 1e6;
    state.counters["plain_sort_us"] = plain / n * 1e6;
    state.counters["plain_rows_us"] = plainRows / n * 1e6;
    state.counters["ratio_to_plain_sort"] = plain > 0 ? dialog / plain : 0;
    state.counters["ratio_to_plain_sort_and_rows"] = plain + plainRows > 0 ? dialog / (plain + plainRows) : 0;
    state.counters["listed"] = mail->scrollview ? mail->scrollview->ItemCount() : 0;
    ForgetPlainList(rows);
    Shutdown();
}
BENCHMARK(BM_mailbox_sort_and_fill_1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_mailbox_sway_frame_scrolled(benchmark::State& state) {
    MailDialog* mail = OpenMailbox();
    Tavu::ScrollList* list = mail->scrollview.get();
    double scrolled = 0, still = 0;
    int step = 0;
    for (auto _ : state) {
        list->SetVerticalNormalizedPosition((++step % 2) ? 0.25 : 0.75);
        const auto t0 = Clock::now();
        Tavu::Engine::Frames(1, kFrame);
        const auto t1 = Clock::now();
        Tavu::Engine::Frames(1, kFrame);
        const auto t2 = Clock::now();
        scrolled += Seconds(t1 - t0);
        still += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["scrolled_frame_us"] = scrolled / n * 1e6;
    state.counters["still_frame_us"] = still / n * 1e6;
    state.counters["ratio_to_still_frame"] = still > 0 ? scrolled / still : 0;
    state.counters["rows"] = static_cast<double>(list->ShownIndexes().size());
    Shutdown();
}
BENCHMARK(BM_mailbox_sway_frame_scrolled)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_journal_build_1000_tasks(benchmark::State& state) {
    LaunchSample();
    HoldJournal(kTasks);
    struct Record {
        std::int32_t state, id;
    };
    std::vector<Record> records;
    for (const auto& [id, task] : GameData::Player->TaskDic) records.push_back({task->state, id});
    std::reverse(records.begin(), records.end());

    double journal = 0, plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        HandaccountController::Awake();
        const auto t1 = Clock::now();
        std::vector<Record> copy = records;
        std::stable_sort(copy.begin(), copy.end(),
                         [](const Record& a, const Record& b) { return a.state != b.state ? a.state < b.state : a.id < b.id; });
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        journal += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["journal_us"] = journal / n * 1e6;
    state.counters["plain_stable_sort_us"] = plain / n * 1e6;
    state.counters["ratio_to_plain_stable_sort"] = plain > 0 ? journal / plain : 0;
    state.counters["chapters"] = HandaccountController::ChapterCount.value_or(0);
    HandaccountController::Clear();
    Shutdown();
    _cfg.task.Reset();
    _cfg.chapter.Reset();
}
BENCHMARK(BM_journal_build_1000_tasks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
