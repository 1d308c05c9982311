// The frame schedule and the trigger bus walking 1,000 listeners, each beside
// the floor of a plain loop calling the same 1,000 delegates from a vector in
// the same run (counter ratio_to_plain_loop; ns_per_entry is one listener),
// and, when the build found EnTT, beside its peer over the same 1,000 hooks:
// a signal's publish for the bus, a scheduler's update of as many processes
// for the schedule (counter ratio_to_entt; entt_present 0 when it is absent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#if VELTARA_BENCH_ENTT
#include <entt/process/process.hpp>
#include <entt/process/scheduler.hpp>
#include <entt/signal/sigh.hpp>
#endif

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

// The walk, the plain loop and the peer (when there is one) in turn, each
// iteration, so all three see the same machine.
template <typename Walk, typename Delegate, typename Arg, typename Peer>
void RunWalk(benchmark::State& state, Walk walk, const std::vector<Delegate>& plain, const Arg& arg,
             const std::vector<Hook>& hooks, Peer peer) {
    double walks = 0;
    double loops = 0;
    double peers = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        walk();
        const auto t1 = Clock::now();
        for (const Delegate& d : plain) d(arg);
        const auto t2 = Clock::now();
        const bool present = peer();
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(hooks.front().total);
        state.SetIterationTime(Seconds(t1 - t0));
        walks += Seconds(t1 - t0);
        loops += Seconds(t2 - t1);
        if (present) peers += Seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations()) * kListeners;
    state.SetItemsProcessed(state.iterations() * kListeners);
    state.counters["ns_per_entry"] = walks / n * 1e9;
    state.counters["ratio_to_plain_loop"] = loops > 0 ? walks / loops : 0;
    state.counters["entt_present"] = peers > 0 ? 1 : 0;
    if (peers > 0) {
        state.counters["entt_ns_per_entry"] = peers / n * 1e9;
        state.counters["ratio_to_entt"] = walks / peers;
    }
}

#if VELTARA_BENCH_ENTT
// The scheduler's process: it ticks its hook every update and never ends.
struct HookProcess : entt::process<HookProcess, double> {
    explicit HookProcess(Hook& h) : hook(&h) {}
    void update(double dt, void*) { hook->Tick(dt); }
    Hook* hook;
};
#endif

// One frame of the default schedule with 1,000 live per-frame hooks.
void BM_ScheduleUpdate1000(benchmark::State& state) {
    layer::ScheduleUtil schedule;
    std::vector<Hook> hooks(kListeners);
    std::vector<layer::ScheduleUtil::Callback> plain;
    for (auto& h : hooks) {
        schedule.AddSchedule(layer::ScheduleUtil::Callback::Bind<&Hook::Tick>(&h));
        plain.push_back(layer::ScheduleUtil::Callback::Bind<&Hook::Tick>(&h));
    }
#if VELTARA_BENCH_ENTT
    entt::basic_scheduler<double> peer;
    for (auto& h : hooks) peer.attach<HookProcess>(h);
    auto update = [&] {
        peer.update(1.0 / 60, nullptr);
        return true;
    };
#else
    auto update = [] { return false; };
#endif
    RunWalk(state, [&] { schedule.Update(1.0 / 60); }, plain, 1.0 / 60, hooks, update);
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
#if VELTARA_BENCH_ENTT
    entt::sigh<void(const layer::Values&)> signal;
    entt::sink sink{signal};
    for (auto& h : hooks) sink.connect<&Hook::OnEvent>(h);
    auto publish = [&] {
        signal.publish(args);
        return true;
    };
#else
    auto publish = [] { return false; };
#endif
    RunWalk(state, [&] { layer::TriggerMgr::Trigger(kEvent, args); }, plain, args, hooks, publish);
    for (auto& h : hooks) layer::TriggerMgr::RemoveTrigger(kEvent, layer::TriggerMgr::Callback::Bind<&Hook::OnEvent>(&h));
}
BENCHMARK(BM_Trigger1000)->UseManualTime();

}  // namespace
