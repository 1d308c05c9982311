// A refining slot change with its classification over 200 formula rows (the
// controller's MaterialChange: slot search, amount, the refresh events and
// the assessment of every row) beside the assessment alone
// (VeltaraTool::Refining) on the same mix, in the same run;
// ratio_to_assessment says how much the change adds around the search. The
// rows are the sample formulas repeated under new ids, and the mix matches
// none of them, so every change walks all 200. No log sink is attached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "client/login.pb.h"
#include "config_tables/cfg.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kRows = 200;

// The sample rows under new ids; all but the last also need a material the
// mix never holds.
bool LoadFormulas() {
    return LoadFormulaCopies(kRows, [](int i, cfg_gen::formula_row& row) {
        if (i + 1 < kRows) {
            row.add_material(10017);
            row.add_replace_type(-1);
            row.add_num(1);
        }
    });
}

MetallurgyController* Build() {
    LaunchSampleSet(false);
    if (!LoadFormulas()) return nullptr;
    GameData::Reset();
    GameData::Init();
    Veltara::G2C_GetEnterData enter;
    for (int id : {20001, 20002, 10001, 10002, 10003, 10005, 10006, 10007, 10013})
        (*enter.mutable_handbooks()->mutable_handbooksmap())[id];
    GameData::Player->ApplyEnterData(enter);
    MetallurgyController* ctrl = GetIns<MetallurgyController>();
    ctrl->ResetRefining();
    // A mix of four materials; the benchmark moves the first between small and large.
    for (int id : {10001, 10005, 10005, 10002, 10013}) ctrl->MaterialChange(ctrl->MaterialOf(id), 1);
    return ctrl;
}

void BM_alchemy_material_change_200_formulas(benchmark::State& state) {
    MetallurgyController* ctrl = Build();
    RefiningMaterial* moved = ctrl ? ctrl->MaterialOf(10001) : nullptr;
    if (!moved || _cfg.count_of_formula() != kRows) {
        state.SkipWithError("the refining state did not build");
        Shutdown();
        return;
    }
    double changes = 0, assessments = 0;
    int step = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ctrl->MaterialChange(moved, step);
        const auto t1 = Clock::now();
        ItemCountMap mix;
        for (int slot = 1; slot <= MetallurgyController::kSlots; ++slot)
            if (const RefiningMaterial* m = ctrl->SlotMaterial(slot)) mix[m->itemCfg->id()] = m->num;
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(VeltaraTool::Refining(mix));
        const auto t3 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        changes += Seconds(t1 - t0);
        assessments += Seconds(t3 - t2);
        step = -step;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["formula_rows"] = kRows;
    state.counters["change_us"] = changes / n * 1e6;
    state.counters["assessment_us"] = assessments / n * 1e6;
    state.counters["ratio_to_assessment"] = assessments > 0 ? changes / assessments : 0;
    ctrl->Clear();
    Shutdown();
}
BENCHMARK(BM_alchemy_material_change_200_formulas)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
