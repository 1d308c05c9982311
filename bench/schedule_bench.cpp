#include <benchmark/benchmark.h>

#include "util/tavu/ScheduleUtil.h"

namespace {

struct Hook {
    double total = 0;
    void Tick(double dt) { total += dt; }
};

// One frame of the default schedule with 1,000 live per-frame hooks.
void BM_ScheduleUpdate1000(benchmark::State& state) {
    layer::ScheduleUtil schedule;
    std::vector<Hook> hooks(1000);
    for (auto& h : hooks) schedule.AddSchedule(layer::ScheduleUtil::Callback::Bind<&Hook::Tick>(&h));
    for (auto _ : state) {
        schedule.Update(1.0 / 60);
        benchmark::DoNotOptimize(hooks.front().total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ScheduleUpdate1000);

}  // namespace
