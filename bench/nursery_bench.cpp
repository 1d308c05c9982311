// The nursery roster's ResetSort over 500 elves in each of the six modes and
// both orders (the land filter keeping all), beside a plain sort of the same
// 500 keys computed beforehand with the same tie rule, in the same run
// (counter ratio_to_plain_sort): the figure is what the roster adds to the
// sort itself (the keys, the map walk, the list it keeps).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/fairy.pb.h"
#include "client_common/player_change.pb.h"
#include "host/Tavu/Tween.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Nursery/NurseryController.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kElves = 500;

void Boot() {
    LaunchSampleSet(false);
    Veltara::ChangeData block;
    auto* elves = block.mutable_elfschange()->mutable_addupdata();
    const int fairies[] = {70101, 70201, 70301, 70401, 70501, 70102};
    for (int i = 0; i < kElves; ++i) {
        Veltara::ElfData& elf = (*elves)[static_cast<std::uint32_t>(1000 + i)];
        elf.set_cfgid(fairies[(i * 7) % 6]);
        elf.set_level(1 + (i * 13) % 20);
        elf.set_awakenstage((i * 5) % 3);
        elf.set_effortvalue((i * 37) % 700);
    }
    GameData::Player->ChangeData(&block, nullptr);
}

void BM_nursery_reset_sort_500(benchmark::State& state) {
    const auto mode = static_cast<std::int32_t>(state.range(0));
    const bool largerFirst = state.range(1) != 0;
    Boot();
    NurseryController::Clear();
    NurseryController::ElfsSortSpeciality(5);
    NurseryController::ElfsSortOrder(largerFirst);
    NurseryController::ElfsSortMode(mode);
    // The floor: the same keys, computed once, sorted by the same rule.
    std::vector<NurseryController::Keyed> keys;
    for (const auto& [key, elf] : GameData::Player->ElfDic)
        keys.push_back({NurseryController::SortKey(*elf, mode), elf->Cfg->id(), key});
    double roster = 0;
    double plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        NurseryController::ResetSort();
        const auto t1 = Clock::now();
        std::vector<NurseryController::Keyed> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), [largerFirst](const auto& a, const auto& b) {
            return NurseryController::Before(a, b, largerFirst);
        });
        std::vector<std::uint32_t> list;
        list.reserve(sorted.size());
        for (const auto& k : sorted) list.push_back(k.elfKey);
        benchmark::DoNotOptimize(list.data());
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        roster += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        if (list != *NurseryController::Elfs) state.SkipWithError("the roster's order differs from the plain sort");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_sort"] = roster / n * 1e6;
    state.counters["plain_us_per_sort"] = plain / n * 1e6;
    state.counters["ratio_to_plain_sort"] = plain > 0 ? roster / plain : 0;
    state.counters["elves"] = static_cast<double>(NurseryController::Elfs->size());
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_nursery_reset_sort_500)
    ->ArgNames({"mode", "larger_first"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
