// The formula selection dialog opened over 200 known formulas, every grid
// cell bound and filled (the prefab made, 200 formula cells made and filled
// from the player's formulas, the detail of the highlighted one), beside a
// grid of 200 plain cells made and filled in the same run, setting the same
// texts and pictures and showing the same parts from values worked out
// beforehand (counter ratio_to_plain_cells). The dialog is closed and
// its instance released between iterations, outside the timing. No log sink
// is attached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "cfg_msg/formula.pb.h"
#include "client/login.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kFormulas = 200;
constexpr double kFrame = 1.0 / 60;

// 200 formula rows (the sample rows under new ids), all known, each with a
// recipe of two materials in use; the first is selected.
bool Build() {
    LaunchSampleSet(false);
    return HoldFormulas(kFormulas);
}

void BM_formula_select_open_200_formulas(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the formulas did not build");
        Shutdown();
        return;
    }
    // What the dialog's cells show, read from a first opening.
    UIManager::Ins->OpenDialog<FormulaSelectDialog>();
    const PlainRows rows = FormulaSelectDialog::Ins && FormulaSelectDialog::Ins->scroll
                               ? Drawn(*FormulaSelectDialog::Ins->scroll)
                               : PlainRows(0, 0, 0);
    Tavu::Engine::Frames(20, kFrame);
    UIManager::Ins->CloseDialog<FormulaSelectDialog>();
    Tavu::Engine::Frames(20, kFrame);
    double opens = 0, floor = 0;
    int cells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        UIManager::Ins->OpenDialog<FormulaSelectDialog>();
        const auto t1 = Clock::now();
        FormulaSelectDialog* dialog = FormulaSelectDialog::Ins;
        cells = dialog && dialog->scroll ? static_cast<int>(dialog->scroll->ShownIndexes().size()) : 0;

        const auto t2 = Clock::now();
        auto plainRoot = Tavu::GameObject::Create("bench_plain");
        Tavu::ScrollList* plain = PlainList(plainRoot.get(), rows);
        plain->SetListItemCount(rows.Rows());
        const auto t3 = Clock::now();

        state.SetIterationTime(Seconds(t1 - t0));
        opens += Seconds(t1 - t0);
        floor += Seconds(t3 - t2);
        ForgetPlainList(plain);
        plainRoot->Destroy();
        Tavu::Engine::Frames(20, kFrame);
        UIManager::Ins->CloseDialog<FormulaSelectDialog>();
        Tavu::Engine::Frames(20, kFrame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cells"] = cells;
    state.counters["open_us"] = opens / n * 1e6;
    state.counters["plain_cells"] = rows.Rows();
    state.counters["plain_cells_us"] = floor / n * 1e6;
    state.counters["ratio_to_plain_cells"] = floor > 0 ? opens / floor : 0;
    Shutdown();
}
BENCHMARK(BM_formula_select_open_200_formulas)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
