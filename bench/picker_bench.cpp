// The elf picker filled with 500 elves by a mode that lists them, every card
// bound (a fresh handler drawing portrait, stars and busy tip, each looking
// its elf up by key), beside 500 bare cells of a grid whose cells fill
// nothing, bound the same way in the same run (counter ratio_to_bare_cells).
#include <benchmark/benchmark.h>

#include <google/protobuf/text_format.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchClock.h"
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

class BareCell : public UIItem {
    LAYER_CLASS(BareCell)
};
LAYER_REGISTER_CLASS(BareCell);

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
    LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    o.openFirstScene = false;
    Launch(o);
    Tavu::PrefabCatalogue::LoadText(
        "prefabs { path: \"bench/bare_cell\" binder: \"ViewEnvoy\" class_name: \"BareCell\" }\n", "bench");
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
    std::shared_ptr<Tavu::GameObject> bareRoot = Tavu::GameObject::Create("bare", DefaultSceneObjectInfo::LayoutDialogTrans->gameObject());
    auto* bare = bareRoot->AddComponent<Tavu::ScrollList>();
    bare->grid = true;
    bare->cellPrefab = "bench/bare_cell";
    bare->SetListItemCount(kElves);
    Tavu::Engine::Frames(2, kFrame);
    Tavu::ScrollList* grid = ElfSelDialog::Ins->loopGrid.get();
    double picker = 0;
    double cells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ListMode::Fill();
        const auto t1 = Clock::now();
        bare->SetListItemCount(kElves);
        bare->RefreshAllShownItem();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        picker += Seconds(t1 - t0);
        cells += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_fill"] = picker / n * 1e6;
    state.counters["bare_us_per_fill"] = cells / n * 1e6;
    state.counters["ratio_to_bare_cells"] = cells > 0 ? picker / cells : 0;
    state.counters["cards"] = grid ? grid->CellObjectCount() : 0;
    state.counters["bare_cells"] = bare->CellObjectCount();
    bareRoot.reset();
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_picker_500_elves_every_card_bound)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
