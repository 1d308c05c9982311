// A frame of the gathering window with 20 exploring tiles (each counting
// down) and the prepare dialog open on its explore panel, beside the 20
// countdown texts alone (the remaining time formatted and written on the
// tiles' own texts) in the same run (counter ratio_to_countdown_texts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "client/login.pb.h"
#include "host/Engine.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherArea.h"
#include "system/Gather/GatherMainView.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/hostcalls/launch.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTiles = 20;
constexpr std::int64_t kNow = 1'700'000'000;

// The sample set, 20 areas exploring (the sample's five rows over and over),
// the gathering scene entered with a tile per area, area 2's dialog open.
bool Build() {
    LaunchSampleSet(false);
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Warning);
    New<UIManager>();
    Veltara::G2C_GetEnterData enter;
    enter.set_servertimestamp(kNow * 1000);
    enter.mutable_ostrelan()->set_level(5);
    enter.mutable_ostrelan()->set_guideid(2);
    auto& areas = *enter.mutable_gathers()->mutable_areamap();
    for (int type = 1; type <= kTiles; ++type) {
        Veltara::GatherAreaData& area = areas[type];
        area.set_type(type);
        area.set_cfgid(((type - 1) % 5 + 1) * 100 + 1);
        area.set_starttime(kNow);
        area.set_overtime(kNow + 600 * type);
    }
    GameData::Player->ApplyEnterData(enter);
    TimeUtil::SyncServerTime(kNow * 1000);
    Tavu::SceneUtil::PushScene("GatherController");
    Tavu::Engine::Frames(30, kFrame);
    GatherMainView* window = GatherMainView::Ins;
    Tavu::GameObject* first = Tavu::GameObject::FindByPath("Canvas/LayoutView/caiji_MainView/areaPa/map1");
    if (!window || !window->areaPa || !first) return false;
    // The layout has five tiles: copies of the first make the other fifteen.
    for (int type = window->areaPa->childCount() + 1; type <= kTiles; ++type) {
        Tavu::GameObject* copy = Tavu::QZ::SceneObjectInstantiate(first, window->areaPa.get());
        if (!copy) return false;
        copy->SetName("map" + std::to_string(type));
    }
    window->OnPreOpen();
    UIManager::Ins->OpenDialog(std::string(GatherPrepareLink::kClassName), ViewArgs::Of(GatherPrepareArgs{2}));
    Tavu::Engine::Frames(60, kFrame);
    return window->AreaDic.size() == static_cast<std::size_t>(kTiles);
}

void BM_gather_window_frame_20_exploring_tiles_and_explore_panel(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the gathering window did not open with its tiles");
        Shutdown();
        return;
    }
    GatherMainView* window = GatherMainView::Ins;
    std::vector<GatherArea*> tiles;
    for (int type = 1; type <= kTiles; ++type) tiles.push_back(window->Tile(type));
    double frame = 0;
    double texts = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Tavu::Engine::Frames(1, kFrame);
        const auto t1 = Clock::now();
        const std::int64_t now = TimeUtil::GetServerSecond();
        for (GatherArea* tile : tiles) {
            const GatherAreaInfo* info = tile ? tile->areaInfo() : nullptr;
            if (!info) continue;
            set_text(tile->timer.get(), VeltaraTool::TimeFormatInZh(std::max<std::int64_t>(info->OverTime - now, 0)));
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        frame += Seconds(t1 - t0);
        texts += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = frame / n * 1e6;
    state.counters["countdown_texts_us"] = texts / n * 1e6;
    state.counters["ratio_to_countdown_texts"] = texts > 0 ? frame / texts : 0;
    const GatherPrepareLink* dialog = GatherPrepareLink::Ins;
    state.counters["explore_panel"] = dialog && dialog->OpenAreaType() ? 1 : 0;
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_gather_window_frame_20_exploring_tiles_and_explore_panel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
