// A lobby frame: the scene with 30 decorations whose titles and bubbles the
// label layer moves over their anchors, and the camera gliding, beside the
// scene-to-canvas conversion of those 30 title anchors alone, measured in the
// same run (counter ratio_to_conversions).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbyScene.h"
#include "system/Lobby/LobbySceneItem.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kItems = 30;
// A gathering decoration: a title and a bubble.
constexpr const char* kDecoration = "prefabs/scene/lobby/deco/80003";

// The scene, the label layer and 30 items spread over the backdrop, started.
std::vector<Tavu::Transform*> Build() {
    LaunchSampleSet(false);
    New<UIManager>();
    LobbyItemUIView::Ins->OpenView(std::string(LobbyItemUIView::kPrefabPath), DefaultSceneObjectInfo::LayoutViewTrans);
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(LobbyScene::kPrefabPath, DefaultSceneObjectInfo::SceneRoot);
    std::vector<Tavu::Transform*> anchors;
    for (int i = 0; i < kItems; ++i) {
        Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition(
            kDecoration, {-18 + 36.0 * i / (kItems - 1), -1, 0}, LobbyScene::Ins->sceneObject->transform());
        anchors.push_back(Tavu::BoundOn<LobbySceneItem>(g)->Anchor_title.get());
    }
    Tavu::Engine::Frames(2, kFrame);  // the items start: their labels go up
    return anchors;
}

void BM_lobby_frame_30_labels_camera_gliding(benchmark::State& state) {
    const std::vector<Tavu::Transform*> anchors = Build();
    SmoothCamera* camera = LobbyScene::Ins->HomeCamra.get();
    double frames = 0;
    double conversions = 0;
    for (auto _ : state) {
        // A fresh glide each frame, so the camera never comes to rest.
        camera->Step = Enum::SmoothCamera::Step::Slide;
        camera->deltPosX = (state.iterations() % 2 == 0) ? 0.5 : -0.5;
        const auto t0 = Clock::now();
        Tavu::Engine::Frame(kFrame);
        const auto t1 = Clock::now();
        for (Tavu::Transform* a : anchors) benchmark::DoNotOptimize(Tavu::QZ::SwitchPosFromSceneToUI(a->position()));
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        frames += Seconds(t1 - t0);
        conversions += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["labels"] = static_cast<double>(LobbyItemUIView::Ins->Count());
    state.counters["frame_us"] = frames / n * 1e6;
    state.counters["conversions_us"] = conversions / n * 1e6;
    state.counters["ratio_to_conversions"] = conversions > 0 ? frames / conversions : 0;
    Shutdown();
}
BENCHMARK(BM_lobby_frame_30_labels_camera_gliding)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
