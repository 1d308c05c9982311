// A frame of the cultivation page in focus mode on a pot (its overlay's
// countdown and ten queue numbers, the planting dialog open, the page's
// elves in their pots) beside a Normal frame of the same page measured
// before the focus in the same run (counter ratio_to_normal_frame); and the
// ripening times of a 20-plant list written into a planting tile, beside
// the same done plainly: the ripening formula over the same plants and a
// plain tile setting the same texts and pictures and showing the same parts
// from values worked out beforehand (counter ratio_to_formula_and_plain_tile;
// ratio_to_formula keeps the formula alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client_common/player.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/GrooveFocusView.h"
#include "system/Potting/PlantSelDialog.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kGrooves = 6;
constexpr int kQueue = 10;
constexpr int kNormalFrames = 300;

// Page 1's six grooves, each with a four-position pot, an elf and ten seed
// crops queued one after the other, the first growing.
bool Build() {
    LaunchSampleSet(false);
    GameData::Reset();
    GameData::Init();
    New<UIManager>();
    const std::int64_t now = TimeUtil::GetServerSecond();
    for (std::uint32_t key = 1; key <= kGrooves; ++key) {
        Veltara::ElfData elf;
        elf.set_cfgid(70101);
        elf.set_level(1);
        GameData::Player->AddUpdateElf(key, elf);
    }
    GameData::Player->DayElement = 3;
    Veltara::CultureData cultures;
    cultures.set_lastunlockidx(kGrooves);
    for (int place = 1; place <= kGrooves; ++place) {
        auto& groove = (*cultures.mutable_groovesmap())[place];
        groove.set_cfgid(place);
        groove.set_unlock(true);
        groove.mutable_pot()->set_cfgid(30103);
        groove.mutable_pot()->set_elfkey(static_cast<std::uint32_t>(place));
        for (int q = 0; q < kQueue; ++q) {
            auto* crop = groove.mutable_pot()->add_corps();
            crop->set_cfgid(20001);
            crop->set_posidxinpot(q % 4 + 1);
            crop->set_starttime(now - 10 + q * 1000000);
            crop->set_overtime(now + 1000000 + q * 1000000);
        }
    }
    GameData::Player->UpdateCultures(&cultures);
    Tavu::SceneUtil::PushScene("PottingController");
    Tavu::Engine::Frames(30, kFrame);
    return PottingScene::Ins && PottingScene::Ins->PotAt(1, 1);
}

void BM_planting_focus_frame_beside_normal_frame(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the cultivation page did not build");
        Shutdown();
        return;
    }
    const auto n0 = Clock::now();
    for (int i = 0; i < kNormalFrames; ++i) Tavu::Engine::Frame(kFrame);
    const double normal = Seconds(Clock::now() - n0) / kNormalFrames;
    UIManager::Ins->OpenDialog("PlantSelDialog", ViewArgs::Of(PottingScene::Ins->PotAt(1, 1)));
    Tavu::Engine::Frames(30, kFrame);
    if (!GrooveFocusView::Ins || !GrooveFocusView::Ins->sceneObject || !GrooveFocusView::Ins->timeWidget ||
        !GrooveFocusView::Ins->timeWidget->activeSelf()) {
        state.SkipWithError("the focus view shows no countdown");
        Shutdown();
        return;
    }
    double focus = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Tavu::Engine::Frame(kFrame);
        const double t = Seconds(Clock::now() - t0);
        state.SetIterationTime(t);
        focus += t;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["focus_frame_us"] = focus / n * 1e6;
    state.counters["normal_frame_us"] = normal * 1e6;
    state.counters["ratio_to_normal_frame"] = normal > 0 ? focus / n / normal : 0;
    Shutdown();
}
BENCHMARK(BM_planting_focus_frame_beside_normal_frame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_planting_tile_times_20_plants(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the cultivation page did not build");
        Shutdown();
        return;
    }
    CultivatePot* pot = PottingScene::Ins->PotAt(1, 1);
    UIManager::Ins->OpenDialog("PlantSelDialog", ViewArgs::Of(pot));
    Tavu::Engine::Frames(30, kFrame);
    PlantSelDialog::PlantShow* tile = PlantSelDialog::Ins ? PlantSelDialog::Ins->Tile(0) : nullptr;
    if (!tile) {
        state.SkipWithError("the planting dialog has no tile");
        Shutdown();
        return;
    }
    // Twenty entries over the sample's plants.
    std::vector<std::int32_t> plants;
    const int rows = _cfg.count_of_plant();
    for (int i = 0; rows > 0 && plants.size() < 20; ++i) plants.push_back(_cfg.idx_at_plant(i % rows + 1)->seed_id());
    const CulturePot* record = pot->grooveInfo->CulturePot.get();
    ElfInfo::PropertyArgs land;
    land.land = record->Cfg->sort();
    const double a = double(record->Elf->ElfRealProperty(2, land));
    const GameDefineData& define = *GameData::GameDefine;
    const double base = define.Number("timeBase").value_or(10), v1 = define.timeVariable1.value_or(1),
                 v2 = define.timeVariable2.value_or(0), v3 = define.timeVariable3.value_or(0);
    // What the tile shows for each plant, as a row of a plain list.
    const PlainRows drawn = Drawn(static_cast<int>(plants.size()), [&](int i) -> const Tavu::GameObject* {
        tile->ShowPantInfo(plants[static_cast<std::size_t>(i)], pot);
        return tile->sceneObject.get();
    });
    Tavu::ScrollList* plainTile = PlainList(nullptr, drawn);
    plainTile->SetListItemCount(drawn.Rows());
    double tiles = 0, formula = 0, plainTiles = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (std::int32_t id : plants) tile->ShowPantInfo(id, pot);
        const auto t1 = Clock::now();
        for (std::int32_t id : plants) {
            const cfg_gen::plant_row* row = _cfg.get_plant(id);
            double p = std::log(a + 1) / std::log(base) / v1;
            if (p >= v2) p = v2 + v3 * (a - 200);
            const double h = row->harvest_time();
            benchmark::DoNotOptimize(std::floor(h - std::min(h * p, double(row->reduce_max()))));
        }
        const auto t2 = Clock::now();
        for (int i = 0; i < drawn.Rows(); ++i) plainTile->RefreshItemByItemIndex(i);
        plainTiles += Seconds(Clock::now() - t2);
        state.SetIterationTime(Seconds(t1 - t0));
        tiles += Seconds(t1 - t0);
        formula += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tiles_us"] = tiles / n * 1e6;
    state.counters["formula_us"] = formula / n * 1e6;
    state.counters["plain_tiles_us"] = plainTiles / n * 1e6;
    state.counters["ratio_to_formula"] = formula > 0 ? tiles / formula : 0;
    state.counters["ratio_to_formula_and_plain_tile"] = formula + plainTiles > 0 ? tiles / (formula + plainTiles) : 0;
    ForgetPlainList(plainTile);
    Shutdown();
}
BENCHMARK(BM_planting_tile_times_20_plants)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
