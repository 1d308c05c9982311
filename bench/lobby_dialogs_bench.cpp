// The warehouse over 1,000 held items: one regroup of the player's goods and
// the list refresh of the open tab (24 cells in view, a screen of the grid),
// beside the same done plainly in the same run: the same 1,000 records sorted
// by item id and grouped by tab, and 24 plain cells setting the same texts
// and pictures and showing the same parts from values worked out beforehand
// (counter ratio_to_plain_sort_and_cells; ratio_to_plain_sort keeps the sort
// alone). And a ten-draw in the lucky-draw scene, from its reply to the
// settlement, with a tap on every frame that takes one: the
// frames of 1/60 s it takes (counter frames) and their time, beside as many
// frames of the scene at rest under the settlement (ratio_to_resting_frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <chrono>
#include <string>
#include <vector>

#include <google/protobuf/text_format.h>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "cfg_msg/item.pb.h"
#include "client_common/player_change.pb.h"
#include "config_tables/cfg.h"
#include "Scenario.h"
#include "host/Engine.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Draw/DrawMainView.h"
#include "system/Draw/DrawSettlementDialog.h"
#include "system/Lobby/WarehouseDialog.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kItems = 1000;
constexpr double kFrame = 1.0 / 60;

void BM_warehouse_regroup_and_refresh_1000(benchmark::State& state) {
    LaunchSampleSet(true);
    if (!UIManager::Ins) New<UIManager>();
    HoldWarehouseItems(kItems, false);
    UIManager::Ins->OpenDialog<WarehouseDialog>();
    Tavu::Engine::Frames(30, kFrame);
    WarehouseDialog* w = WarehouseDialog::Ins;
    if (!w) {
        state.SkipWithError("the warehouse did not open");
        Shutdown();
        return;
    }
    if (w->loopGrid) w->loopGrid->SetViewWindow(0, 24);

    struct Record {
        std::int32_t id;
        std::int32_t visible;
        std::int64_t num;
    };
    std::vector<Record> records;
    for (const auto& [id, goods] : GameData::Player->GoodsDic)
        records.push_back({id, goods->itemCfg ? goods->itemCfg->visible() : 0, goods->num});
    std::reverse(records.begin(), records.end());
    // What the open tab's 24 cards show.
    const PlainRows rows = w->loopGrid ? Drawn(*w->loopGrid) : PlainRows(0, 0, 0);
    Tavu::ScrollList* cells = PlainList(nullptr, rows);
    double dialog = 0, plain = 0, plainCells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w->WarehouseRefreshData();
        w->WarehouseRefreshScroll();
        const auto t1 = Clock::now();
        std::vector<Record> copy = records;
        std::sort(copy.begin(), copy.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
        std::vector<std::int32_t> tabs[4];
        for (const Record& r : copy)
            if (r.visible >= 0 && r.visible < 4) tabs[r.visible].push_back(r.id);
        benchmark::DoNotOptimize(tabs[1].data());
        const auto t2 = Clock::now();
        cells->SetListItemCount(rows.Rows());
        const auto t3 = Clock::now();
        dialog += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        plainCells += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["warehouse_us"] = dialog / n * 1e6;
    state.counters["plain_sort_us"] = plain / n * 1e6;
    state.counters["plain_cells_us"] = plainCells / n * 1e6;
    state.counters["ratio_to_plain_sort"] = plain > 0 ? dialog / plain : 0;
    state.counters["ratio_to_plain_sort_and_cells"] = plain + plainCells > 0 ? dialog / (plain + plainCells) : 0;
    state.counters["listed"] = w->loopGrid ? w->loopGrid->ItemCount() : 0;
    Shutdown();
    _cfg.item.Reset();
}
BENCHMARK(BM_warehouse_regroup_and_refresh_1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Login, the draw scene, the golden-key chest, its ten-draw and the reply.
constexpr const char* kTenDraw = R"(include include/login.txt
jump func 408
wait-until expect-window DrawMainView 10
frames 30
click Canvas/LayoutView/UIdraw_MainView/btn_nextBox
frames 80
click Canvas/LayoutView/UIdraw_MainView/activityViews/activityView_2/btn_tendraw
reply G2C_LuckDraw {
    luckDrawType: 10
    changeData {
        elfsChange { addUpdata { key: 7 value { cfgID: 70101 level: 1 } } }
        itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 100 } } }
        handbooksChange { unlockItems: 10001 unlockItems: 70101 }
    }
    itemsArr { cfgId: 10001 num: 50 }
    itemsArr { cfgId: 70101 num: 1 }
    itemsArr { cfgId: 10001 num: 50 }
}
)";

void BM_ten_draw_reply_to_settlement(benchmark::State& state) {
    std::ostringstream sink;
    runner::ScenarioOptions options;
    options.quiet = true;
    options.out = &sink;
    double frames = 0, draw = 0, resting = 0;
    for (auto _ : state) {
        runner::Scenario scenario(options);
        LaunchSampleSet(true);
        std::istringstream in(kTenDraw);
        if (!scenario.Run(in, std::string(VELTARA_RES_ROOT) + "/../tests/scenarios/ten-draw-bench.txt")) {
            state.SkipWithError(scenario.Failure().c_str());
            Shutdown();
            break;
        }
        const auto t0 = Clock::now();
        int n = 0;
        while (n < 6000 && !(DrawSettlementDialog::Ins && DrawSettlementDialog::Ins->ViewState == BaseView::Show)) {
            if (DrawMainView::Ins && DrawMainView::Ins->bgClicker) DrawMainView::Ins->bgClicker->Click();
            Tavu::Engine::Frame(kFrame);
            ++n;
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < n; ++i) Tavu::Engine::Frame(kFrame);
        const auto t2 = Clock::now();
        draw += Seconds(t1 - t0);
        resting += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
        frames += n;
        Shutdown();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["resting_frames_ms"] = resting / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio_to_resting_frames"] = resting > 0 ? draw / resting : 0;
}
BENCHMARK(BM_ten_draw_reply_to_settlement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace layer::bench
