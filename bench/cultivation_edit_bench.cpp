// The pot overlays on pages of 40 pots (the benchmark's own placePerPage):
// a page switch with its overlays (the new page's pots and overlays built,
// the old page's destroyed, the next frame's first refreshes) beside the same
// switch with the overlay layer out of the build, in the same run (counter
// ratio_to_switch_without_overlays); and one frame of overlay placement over
// a page in edit mode (39 exchange targets, the delete button and the name
// plate follow their pots) beside the bare scene-to-canvas conversions of
// those anchors (counter ratio_to_bare_conversions).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/game.pb.h"
#include "client_common/player.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/class.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PotUI.h"
#include "system/Potting/PotsUIView.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

using C = PottingController;
constexpr double kFrame = 1.0 / 60;
constexpr int kPots = 40;

void SetTunable(const std::string& name, int value) {
    cfg_gen::game_list list;
    list.CopyFrom(*_cfg.game.ListMessage());
    for (auto& row : *list.mutable_datas())
        if (row.name() == name) row.set_value_int(value);
    (void)_cfg.game.LoadBytes(list.SerializeAsString(), "bench");
}

// Two pages of 40 open grooves, each with a pot.
bool Build() {
    LaunchSampleSet(false);
    SetTunable("placePerPage", kPots);
    SetTunable("maxPage", 2);
    GameData::Reset();
    GameData::Init();
    New<UIManager>();
    Veltara::CultureData cultures;
    cultures.set_lastunlockidx(2 * kPots);
    for (int place = 1; place <= 2 * kPots; ++place) {
        auto& groove = (*cultures.mutable_groovesmap())[place];
        groove.set_cfgid(place);
        groove.set_unlock(true);
        groove.mutable_pot()->set_cfgid(30101);
    }
    GameData::Player->UpdateCultures(&cultures);
    Tavu::SceneUtil::PushScene("PottingController");
    Tavu::Engine::Frames(3, kFrame);
    return PottingScene::Ins && C::Ins && PotsUIView::Ins && PotsUIView::Ins->PotUIDic.size() == 1 &&
           PotsUIView::Ins->PotUIDic.begin()->second.size() == static_cast<std::size_t>(kPots);
}

// The switch to the other page and the frame after it.
double TimedSwitch() {
    const auto t0 = Clock::now();
    C::Ins->SwitchTab(C::Ins->CurTabIdx == 1 ? 2 : 1);
    Tavu::Engine::Frame(kFrame);
    return Seconds(Clock::now() - t0);
}

void BM_cultivation_page_switch_40_pots_with_overlays(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the cultivation pages did not build");
        Shutdown();
        return;
    }
    const ClassRegistry::Entry original = *ClassRegistry::Find(PotsUIView::kClassName);
    ClassRegistry::Entry absent = original;
    absent.getIns = nullptr;
    double with = 0, without = 0;
    for (auto _ : state) {
        const double w = TimedSwitch();
        // The layer set aside untimed: the switch back builds the pots alone.
        const std::int32_t shown = *C::Ins->CurTabIdx;
        PotsUIView::Ins->ClearTab(shown);
        ClassRegistry::Replace(absent);
        without += TimedSwitch();
        ClassRegistry::Replace(original);
        PotsUIView::Ins->CreateTab(*C::Ins->CurTabIdx);
        Tavu::Engine::Frame(kFrame);
        with += w;
        state.SetIterationTime(w);
    }
    ClassRegistry::Replace(original);
    const double n = static_cast<double>(state.iterations());
    state.counters["switch_us"] = with / n * 1e6;
    state.counters["switch_without_overlays_us"] = without / n * 1e6;
    state.counters["ratio_to_switch_without_overlays"] = without > 0 ? with / without : 0;
    Shutdown();
}
BENCHMARK(BM_cultivation_page_switch_40_pots_with_overlays)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_cultivation_overlay_placement_frame_40_pots(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the cultivation pages did not build");
        Shutdown();
        return;
    }
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    Tavu::Engine::Frame(kFrame);
    // The anchors the placement reads: every pot for its exchange target, the
    // edited pot's corner and name anchors.
    std::vector<Tavu::Transform*> anchors;
    for (CultivatePot* pot : PottingScene::Ins->CurrentPots())
        if (!PottingScene::Ins->IsInFocus(1, pot->grooveInfo->PosIdx)) anchors.push_back(pot->transform.get());
    CultivatePot* edited = PottingScene::Ins->PotAt(1, 1);
    anchors.push_back(edited->anchor_rD.get());
    anchors.push_back(edited->anchor_name.get());
    double placed = 0, bare = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PotsUIView::Ins->OnUpdateView(kFrame);
        const auto t1 = Clock::now();
        for (Tavu::Transform* a : anchors) benchmark::DoNotOptimize(Tavu::QZ::SwitchPosFromSceneToUI(a->position()));
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        placed += Seconds(t1 - t0);
        bare += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["elements"] = static_cast<double>(anchors.size());
    state.counters["placement_us"] = placed / n * 1e6;
    state.counters["bare_conversions_us"] = bare / n * 1e6;
    state.counters["ratio_to_bare_conversions"] = bare > 0 ? placed / bare : 0;
    Shutdown();
}
BENCHMARK(BM_cultivation_overlay_placement_frame_40_pots)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
