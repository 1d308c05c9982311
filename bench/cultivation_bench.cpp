// A cultivation frame on a page of 40 pots (the benchmark's own
// placePerPage), four crops growing in each, beside the same frame's work
// done plainly in the same run: a frame of the host with no scene open, then
// for each of the 160 crops the growth-step rule, a compare with the step it
// showed and its swing timer advanced (counter ratio_to_plain_frame;
// ratio_to_step_rule keeps the rule alone); and one swipe-harvest attempt over that page at a
// point that touches the last pot but no crop, beside the bare bounds and
// circle tests of that search (counter ratio_to_bare_tests).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/game.pb.h"
#include "client_common/player.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Veltara/InputManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/Plants/CultivatePlantBase.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPots = 40;
constexpr int kPot = 30103;  // four positions

void SetTunable(const std::string& name, int value) {
    cfg_gen::game_list list;
    list.CopyFrom(*_cfg.game.ListMessage());
    for (auto& row : *list.mutable_datas())
        if (row.name() == name) row.set_value_int(value);
    (void)_cfg.game.LoadBytes(list.SerializeAsString(), "bench");
}

// A host frame with nothing open: seconds.
double gEmptyFrame = 0;

// The scene on one page of 40 open grooves, each with a pot growing four crops.
bool Build() {
    LaunchSampleSet(false);
    SetTunable("placePerPage", kPots);
    SetTunable("maxPage", 1);
    GameData::Reset();
    GameData::Init();
    New<UIManager>();
    {
        constexpr int kFrames = 500;
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) Tavu::Engine::Frame(kFrame);
        gEmptyFrame = Seconds(Clock::now() - t0) / kFrames;
    }
    const std::int64_t now = TimeUtil::GetServerSecond();
    Veltara::CultureData cultures;
    cultures.set_lastunlockidx(kPots);
    for (int place = 1; place <= kPots; ++place) {
        auto& groove = (*cultures.mutable_groovesmap())[place];
        groove.set_cfgid(place);
        groove.set_unlock(true);
        groove.mutable_pot()->set_cfgid(kPot);
        for (int pos = 1; pos <= 4; ++pos) {
            auto* crop = groove.mutable_pot()->add_corps();
            crop->set_cfgid(20001);
            crop->set_posidxinpot(pos);
            crop->set_starttime(now - 10);
            crop->set_overtime(now + 1000000);
        }
    }
    GameData::Player->UpdateCultures(&cultures);
    Tavu::SceneUtil::PushScene("PottingController");
    Tavu::Engine::Frames(3, kFrame);
    if (!PottingScene::Ins || PottingScene::Ins->CurrentPots().size() != kPots) return false;
    // The layout anchors six grooves; these stand one above the other.
    int i = 0;
    for (CultivatePot* pot : PottingScene::Ins->CurrentPots()) {
        pot->transform->localPosition.y = 1.2 * i++ - 24;
        for (int pos = 1; pos <= 4; ++pos)
            if (CultivatePlantBase* p = pot->PlantAt(pos)) p->BodyAreaCal();
    }
    return true;
}

std::vector<CultivatePlantBase*> Plants() {
    std::vector<CultivatePlantBase*> out;
    for (CultivatePot* pot : PottingScene::Ins->CurrentPots())
        for (int pos = 1; pos <= 4; ++pos)
            if (CultivatePlantBase* p = pot->PlantAt(pos)) out.push_back(p);
    return out;
}

void BM_cultivation_frame_40_pots_160_crops(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the cultivation page did not build");
        Shutdown();
        return;
    }
    const std::vector<CultivatePlantBase*> plants = Plants();
    // What a plain crop keeps: the step it shows and its swing timer.
    struct PlainCrop {
        CultivatePlantBase::Step shown = CultivatePlantBase::Step::None;
        double swing = 0;
    };
    std::vector<PlainCrop> crops(plants.size());
    double frames = 0, rule = 0;
    int changed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Tavu::Engine::Frame(kFrame);
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < plants.size(); ++i) {
            const CultivatePlantBase::Step step = plants[i]->PlantStep();
            if (step != crops[i].shown) {
                crops[i].shown = step;
                ++changed;
            }
            crops[i].swing += kFrame;
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        frames += Seconds(t1 - t0);
        rule += Seconds(t2 - t1);
    }
    benchmark::DoNotOptimize(changed);
    const double n = static_cast<double>(state.iterations());
    state.counters["crops"] = static_cast<double>(plants.size());
    state.counters["frame_us"] = frames / n * 1e6;
    state.counters["step_rule_us"] = rule / n * 1e6;
    state.counters["empty_frame_us"] = gEmptyFrame * 1e6;
    state.counters["ratio_to_step_rule"] = rule > 0 ? frames / rule : 0;
    state.counters["ratio_to_plain_frame"] = rule > 0 ? frames / (n * gEmptyFrame + rule) : 0;
    Shutdown();
}
BENCHMARK(BM_cultivation_frame_40_pots_160_crops)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_cultivation_swipe_attempt_40_pots(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the cultivation page did not build");
        Shutdown();
        return;
    }
    const std::vector<CultivatePot*> pots = PottingScene::Ins->CurrentPots();
    // The last pot's box, at its corner: inside the box, outside every circle.
    const auto box = pots.back()->potCol->bounds();
    const Tavu::Vector3 point{box.center.x + box.extents.x * 0.95, box.center.y - box.extents.y * 0.95, box.center.z};
    const Tavu::Vector3 canvas = Tavu::QZ::SwitchPosFromSceneToUI(point);
    const Tavu::Vector2 size = Tavu::QZ::GetRealSize();
    Veltara::InputManager::Instance().SetMousePosition(
        {(canvas.x / size.x + 0.5) * Tavu::QZ::GetScreenWidth(), (canvas.y / size.y + 0.5) * Tavu::QZ::GetScreenHeight(), 0});
    double attempts = 0, bare = 0;
    bool sent = false;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sent |= PottingScene::Ins->CollectCropInPot();
        const auto t1 = Clock::now();
        for (CultivatePot* pot : pots) {
            const auto b = pot->potCol->bounds();
            if (!b.Contains({point.x, point.y, b.center.z})) continue;
            for (const auto& [pos, obj] : pot->CultivatePlantArr) {
                const CultivatePlantBase* p = pot->PlantAt(pos);
                benchmark::DoNotOptimize(std::hypot(point.x - p->bodyCenter.x, point.y - p->bodyCenter.y) < p->bodyRadius);
            }
            break;
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        attempts += Seconds(t1 - t0);
        bare += Seconds(t2 - t1);
    }
    if (sent) state.SkipWithError("the point touched a crop");
    const double n = static_cast<double>(state.iterations());
    state.counters["attempt_us"] = attempts / n * 1e6;
    state.counters["bare_tests_us"] = bare / n * 1e6;
    state.counters["ratio_to_bare_tests"] = bare > 0 ? attempts / bare : 0;
    Shutdown();
}
BENCHMARK(BM_cultivation_swipe_attempt_40_pots)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
