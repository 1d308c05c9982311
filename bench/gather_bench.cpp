// The elf picker filled in gathering mode with 500 elves (candidates by land,
// each valued once, idle before busy, sorted, the team preselected, every
// card bound and drawn with its value, land icon and frames, the cost
// computed), beside the same work done plainly in the same run: the same 500
// shown values, precomputed, sorted, and a grid of 500 plain cells setting the
// same value text and pictures and showing or hiding the same parts from
// values worked out beforehand (counter ratio_to_sort_and_plain_cells;
// ratio_to_sort_alone keeps the sort by itself).
#include <benchmark/benchmark.h>

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kElves = 500;

void Boot() {
    LaunchSampleSet(false);
    New<UIManager>();
    Veltara::ChangeData block;
    auto* elves = block.mutable_elfschange()->mutable_addupdata();
    // Main or vice land 2, levels spread so the values differ.
    const int fairies[] = {70401, 70402, 70201, 70202};
    for (int i = 0; i < kElves; ++i) {
        Veltara::ElfData& elf = (*elves)[static_cast<std::uint32_t>(1000 + i)];
        elf.set_cfgid(fairies[i % 4]);
        elf.set_level(1 + i % 20);
        elf.set_holdertype(i % 5 == 0 ? 2 : 0);
    }
    GameData::Player->ChangeData(&block, nullptr);
    HoldGatherArea();
}

void BM_gather_picker_500_elves(benchmark::State& state) {
    Boot();
    auto mode = std::make_shared<GatherElfSelHandler>();
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                               ViewArgs::Of(ElfSelDialog::Args{mode, ViewArgs::Of(GatherPrepareArgs{2})}));
    Tavu::Engine::Frames(30, kFrame);
    // The floor: the shown values already computed, sorted highest first.
    std::vector<std::pair<std::int64_t, std::uint32_t>> shown;
    for (const auto& [key, elf] : GameData::Player->ElfDic) {
        ElfInfo::PropertyArgs args;
        args.land = 2;
        shown.emplace_back(elf->ElfPanelShowProperty(1, args), key);
    }
    // What each card shows, read from the picker's grid.
    const PlainRows rows = ElfSelDialog::Ins && ElfSelDialog::Ins->loopGrid ? Drawn(*ElfSelDialog::Ins->loopGrid)
                                                                           : PlainRows(0, 0, 0);
    Tavu::ScrollList* plain = PlainList(DefaultSceneObjectInfo::LayoutDialogTrans->gameObject(), rows);
    plain->SetListItemCount(rows.Rows());
    Tavu::Engine::Frames(2, kFrame);
    double fill = 0;
    double sortAlone = 0;
    double cells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        mode->OnPreOpen();
        const auto t1 = Clock::now();
        auto values = shown;
        std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        benchmark::DoNotOptimize(values.data());
        const auto t2 = Clock::now();
        plain->SetListItemCount(rows.Rows());
        const auto t3 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        fill += Seconds(t1 - t0);
        sortAlone += Seconds(t2 - t1);
        cells += Seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_fill"] = fill / n * 1e6;
    state.counters["sort_alone_us"] = sortAlone / n * 1e6;
    state.counters["ratio_to_sort_alone"] = sortAlone > 0 ? fill / sortAlone : 0;
    state.counters["plain_cells_us"] = cells / n * 1e6;
    state.counters["ratio_to_sort_and_plain_cells"] = sortAlone + cells > 0 ? fill / (sortAlone + cells) : 0;
    state.counters["listed"] = static_cast<double>(ElfSelDialog::Ins ? ElfSelDialog::Ins->ElfList.size() : 0);
    state.counters["cards"] = ElfSelDialog::Ins && ElfSelDialog::Ins->loopGrid ? ElfSelDialog::Ins->loopGrid->CellObjectCount() : 0;
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_gather_picker_500_elves)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
