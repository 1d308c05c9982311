// A town shop of 1,000 goods: the goods sort (discounted first, then by id)
// and the redraw of the grid's cells in view (24, as a screen shows them),
// as a whole-shop reply does, beside the same done plainly in the same run: a
// std::sort of the same goods by the same key and 24 plain cells setting the
// same texts and pictures and showing the same parts from values worked out
// beforehand (counter ratio_to_plain_sort_and_cells; the sort alone:
// sort_ratio_to_plain_sort). Goods 10001 onward copy the sample
// rows of the sundry shop; every third is discounted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "cfg_msg/shop_goods.pb.h"
#include "client/login.pb.h"
#include "client/shop.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Town/Shop/SundryShopDialog.h"
#include "system/Town/ShopController.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kGoods = 1000;
constexpr int kFirstGoods = 10001;
constexpr int kInView = 24;

// The sample set with 1,000 more sundry goods, the town entered and the
// sundry shop open over a shop holding them all.
void Build() {
    LaunchSampleSet(false);
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Warning);
    New<UIManager>();
    HoldSundryGoods(kGoods);

    Tavu::SceneUtil::PushScene("TownController");
    Tavu::Engine::Frames(30, kFrame);
    JumpController::OpenShop(1);
    Tavu::Engine::Frames(30, kFrame);
    if (!SundryShopDialog::Ins || SundryShopDialog::Ins->ViewState != BaseView::Show) std::abort();
    Tavu::ScrollList* grid = SundryShopDialog::Ins->gridview.get();
    if (!grid || grid->ItemCount() != kGoods) std::abort();
    grid->SetViewWindow(0, kInView);
}

void BM_shop_sort_and_grid_refresh_1000_goods(benchmark::State& state) {
    Build();
    Tavu::ScrollList* grid = SundryShopDialog::Ins->gridview.get();
    const ShopInfo& shop = *GameData::Player->Shops.at(1);
    std::vector<std::pair<bool, std::int32_t>> source;
    for (const auto& [id, goods] : shop.ShopGoodses) source.emplace_back(!goods->IsDiscount(), id);
    std::reverse(source.begin(), source.end());
    const PlainRows drawn = Drawn(*grid);
    Tavu::ScrollList* cells = PlainList(nullptr, drawn);
    cells->SetListItemCount(drawn.Rows());
    double sorts = 0, refreshes = 0, plain = 0, plainCells = 0;
    std::size_t checksum = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ShopController::SortShopGoods(1);
        const auto t1 = Clock::now();
        grid->RefreshAllShownItem();
        const auto t2 = Clock::now();
        std::vector<std::pair<bool, std::int32_t>> keys = source;
        std::sort(keys.begin(), keys.end());
        const auto t3 = Clock::now();
        cells->RefreshAllShownItem();
        const auto t4 = Clock::now();
        plainCells += Seconds(t4 - t3);
        checksum += static_cast<std::size_t>(keys.front().second) + ShopController::ShopGoods.front();
        state.SetIterationTime(Seconds(t2 - t0));
        sorts += Seconds(t1 - t0);
        refreshes += Seconds(t2 - t1);
        plain += Seconds(t3 - t2);
    }
    benchmark::DoNotOptimize(checksum);
    const double n = static_cast<double>(state.iterations());
    state.counters["goods"] = static_cast<double>(ShopController::ShopGoods.size());
    state.counters["cells_in_view"] = static_cast<double>(grid->ShownIndexes().size());
    state.counters["sort_us"] = sorts / n * 1e6;
    state.counters["refresh_us"] = refreshes / n * 1e6;
    state.counters["plain_sort_us"] = plain / n * 1e6;
    state.counters["sort_ratio_to_plain_sort"] = plain > 0 ? sorts / plain : 0;
    state.counters["plain_cells_us"] = plainCells / n * 1e6;
    state.counters["ratio_to_plain_sort"] = plain > 0 ? (sorts + refreshes) / plain : 0;
    state.counters["ratio_to_plain_sort_and_cells"] = plain + plainCells > 0 ? (sorts + refreshes) / (plain + plainCells) : 0;
    ForgetPlainList(cells);
    Shutdown();
}
BENCHMARK(BM_shop_sort_and_grid_refresh_1000_goods)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
