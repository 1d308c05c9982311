// The elf picker filled with 500 elves by a mode that lists them, every card
// bound (a handler drawing portrait, stars and busy tip, each card looking its
// elf up by key), beside the same drawing done plainly in the same run: 500
// plain cells setting the same portrait and busy-tip pictures and showing or
// hiding the same parts and stars, from values worked out beforehand
// (counter ratio_to_plain_cells).
#include <benchmark/benchmark.h>

#include <google/protobuf/text_format.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "client_common/player_change.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kElves = 500;

// Lists the player's elves when the frame opens, as every mode does.
class ListMode : public ElfSelMode {
public:
    ListMode() { mode = 9; }
    void OnPreOpen() override { Fill(); }
    static void Fill() {
        ElfSelDialog* d = ElfSelDialog::Ins;
        d->ElfList.clear();
        for (const auto& entry : GameData::Player->ElfDic) d->ElfList.push_back(entry.first);
        d->loopGrid->SetListItemCount(static_cast<int>(d->ElfList.size()));
        d->loopGrid->RefreshAllShownItem();
    }
};

void Boot() {
    LaunchSampleSet(false);
    New<UIManager>();
    Veltara::ChangeData block;
    auto* elves = block.mutable_elfschange()->mutable_addupdata();
    const int fairies[] = {70101, 70201, 70401};
    for (int i = 0; i < kElves; ++i) {
        Veltara::ElfData& elf = (*elves)[static_cast<std::uint32_t>(1000 + i)];
        elf.set_cfgid(fairies[i % 3]);
        elf.set_level(1);
        elf.set_holdertype(i % 4 == 0 ? 1 : 0);
    }
    GameData::Player->ChangeData(&block, nullptr);
}

void BM_picker_500_elves_every_card_bound(benchmark::State& state) {
    Boot();
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                               ViewArgs::Of(ElfSelDialog::Args{std::make_shared<ListMode>(), {}}));
    Tavu::Engine::Frames(30, kFrame);
    Tavu::ScrollList* grid = ElfSelDialog::Ins ? ElfSelDialog::Ins->loopGrid.get() : nullptr;
    if (!grid) {
        state.SkipWithError("the picker did not open");
        Shutdown();
        return;
    }
    // What each card shows, read from the picker's grid.
    const PlainRows rows = Drawn(*grid);
    Tavu::ScrollList* plain = PlainList(DefaultSceneObjectInfo::LayoutDialogTrans->gameObject(), rows);
    plain->SetListItemCount(rows.Rows());
    Tavu::Engine::Frames(2, kFrame);
    double picker = 0;
    double cells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ListMode::Fill();
        const auto t1 = Clock::now();
        plain->SetListItemCount(rows.Rows());
        plain->RefreshAllShownItem();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        picker += Seconds(t1 - t0);
        cells += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_fill"] = picker / n * 1e6;
    state.counters["plain_us_per_fill"] = cells / n * 1e6;
    state.counters["ratio_to_plain_cells"] = cells > 0 ? picker / cells : 0;
    state.counters["cards"] = grid ? grid->CellObjectCount() : 0;
    state.counters["plain_cells"] = plain->CellObjectCount();
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_picker_500_elves_every_card_bound)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
