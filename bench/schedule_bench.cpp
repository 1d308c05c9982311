// The frame schedule and the trigger bus walking 1,000 listeners, each beside
// the floor of a plain loop calling the same 1,000 delegates from a vector in
// the same run (counter ratio_to_plain_loop; ns_per_entry is one listener).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchClock.h"
#include "prepare_require/Delegate.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace {

constexpr int kListeners = 1000;

struct Hook {
    double total = 0;
    void Tick(double dt) { total += dt; }
    void OnEvent(const layer::Values& args) { total += static_cast<double>(args.size()) + 1; }
};

template <typename Walk, typename Delegate, typename Arg>
void RunWalk(benchmark::State& state, Walk walk, const std::vector<Delegate>& plain, const Arg& arg,
             const std::vector<Hook>& hooks) {
    double walks = 0;
    double loops = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        walk();
        const auto t1 = Clock::now();
        for (const Delegate& d : plain) d(arg);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(hooks.front().total);
        state.SetIterationTime(Seconds(t1 - t0));
        walks += Seconds(t1 - t0);
        loops += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations()) * kListeners;
    state.SetItemsProcessed(state.iterations() * kListeners);
    state.counters["ns_per_entry"] = walks / n * 1e9;
    state.counters["ratio_to_plain_loop"] = loops > 0 ? walks / loops : 0;
}

// One frame of the default schedule with 1,000 live per-frame hooks.
void BM_ScheduleUpdate1000(benchmark::State& state) {
    layer::ScheduleUtil schedule;
    std::vector<Hook> hooks(kListeners);
    std::vector<layer::ScheduleUtil::Callback> plain;
    for (auto& h : hooks) {
        schedule.AddSchedule(layer::ScheduleUtil::Callback::Bind<&Hook::Tick>(&h));
        plain.push_back(layer::ScheduleUtil::Callback::Bind<&Hook::Tick>(&h));
    }
    RunWalk(state, [&] { schedule.Update(1.0 / 60); }, plain, 1.0 / 60, hooks);
}
BENCHMARK(BM_ScheduleUpdate1000)->UseManualTime();

// One event delivered to 1,000 listeners of the trigger bus.
void BM_Trigger1000(benchmark::State& state) {
    std::vector<Hook> hooks(kListeners);
    std::vector<layer::TriggerMgr::Callback> plain;
    constexpr int kEvent = 142;
    for (auto& h : hooks) {
        layer::TriggerMgr::AddTrigger(kEvent, layer::TriggerMgr::Callback::Bind<&Hook::OnEvent>(&h));
        plain.push_back(layer::TriggerMgr::Callback::Bind<&Hook::OnEvent>(&h));
    }
    const layer::Values args;
    RunWalk(state, [&] { layer::TriggerMgr::Trigger(kEvent, args); }, plain, args, hooks);
    for (auto& h : hooks) layer::TriggerMgr::RemoveTrigger(kEvent, layer::TriggerMgr::Callback::Bind<&Hook::OnEvent>(&h));
}
BENCHMARK(BM_Trigger1000)->UseManualTime();

}  // namespace
