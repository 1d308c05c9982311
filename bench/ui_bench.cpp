// The framework on the headless host, in frames of 1/60 s: one frame with a
// window, five chain dialogs and 200 list cells open, beside an empty frame of
// the host and the same 206 per-frame updates called from a vector
// (ratio_to_empty_frame_and_plain_updates); one open-close cycle of a chain
// dialog, beside the same number of frames with the dialog's prefab made under
// a plain class and destroyed (ratio_to_plain_cycle). Both also beside empty
// frames alone (ratio_to_empty_frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;

class BenchWindow : public UIWindow {
    LAYER_CLASS(BenchWindow)
public:
    static inline BenchWindow* Ins = nullptr;
    Tavu::ScrollList* list = nullptr;
    void OnShowView(const ViewArgs&) override {
        if (auto* grid = sceneObject->FindPath("grid")) list = grid->GetComponent<Tavu::ScrollList>();
        if (list) list->SetListItemCount(200);
    }
};

class BenchCell : public UIItem {
    LAYER_CLASS(BenchCell)
public:
    int frames = 0;
    void OnUpdateView(double) override { ++frames; }
};

#define BENCH_CHAIN(Name)                   \
    class Name : public ChainDialog {       \
        LAYER_CLASS(Name)                   \
    public:                                 \
        static inline Name* Ins = nullptr;  \
    };                                      \
    LAYER_REGISTER_CLASS(Name);
BENCH_CHAIN(BenchChain1)
BENCH_CHAIN(BenchChain2)
BENCH_CHAIN(BenchChain3)
BENCH_CHAIN(BenchChain4)
BENCH_CHAIN(BenchChain5)
LAYER_REGISTER_CLASS(BenchWindow);
LAYER_REGISTER_CLASS(BenchCell);

// The plain cycle's dialog: bound, and nothing more.
class PlainDialog : public Object {
    LAYER_CLASS(PlainDialog)
};
LAYER_REGISTER_CLASS(PlainDialog);

// A per-frame update called plainly: a virtual call counting frames.
class PlainUpdate {
public:
    virtual ~PlainUpdate() = default;
    virtual void Update(double) { ++frames; }
    int frames = 0;
};

std::string Dialog(int i) {
    return "prefabs { path: \"bench/chain" + std::to_string(i) + "\" binder: \"ViewEnvoy\" class_name: \"BenchChain" +
           std::to_string(i) +
           "\" bg_alpha: 0.5 clips { name: \"open\" length: 0.2 } clips { name: \"close\" length: 0.3 }"
           " clips { name: \"LoseFocus\" length: 0.1 } clips { name: \"RegainFocus\" length: 0.1 } }\n";
}

void Boot() {
    LaunchSampleSet(false);
    std::string text =
        "prefabs { path: \"bench/window\" binder: \"ViewEnvoy\" class_name: \"BenchWindow\""
        " clips { name: \"open\" length: 0.2 } clips { name: \"close\" length: 0.2 }"
        " children { name: \"grid\" components: \"GridView\" cell_prefab: \"bench/cell\" } }\n"
        "prefabs { path: \"bench/cell\" binder: \"ViewEnvoy\" class_name: \"BenchCell\" clips { name: \"open\" length: 0.15 } }\n";
    for (int i = 1; i <= 5; ++i) text += Dialog(i);
    text +=
        "prefabs { path: \"bench/plain_dialog\" binder: \"ViewEnvoy\" class_name: \"PlainDialog\" bg_alpha: 0.5"
        " clips { name: \"open\" length: 0.2 } clips { name: \"close\" length: 0.3 }"
        " clips { name: \"LoseFocus\" length: 0.1 } clips { name: \"RegainFocus\" length: 0.1 } }\n";
    Tavu::PrefabCatalogue::LoadText(text, "bench");
    New<UIManager>();
    UIManager::Ins->AddWindowPath("BenchWindow", "bench/window");
    for (int i = 1; i <= 5; ++i) {
        std::string name = "BenchChain" + std::to_string(i);
        UIManager::Ins->AddDialogPath(name, "bench/chain" + std::to_string(i));
        // Allied with every dialog: each stays on screen behind the next.
        UIManager::Ins->BuildAlliance(name, UIManager::kAll);
    }
}

void Settle() { Tavu::Engine::Frames(60, kFrame); }

// One frame of the booted host before anything opens.
double EmptyFrameSeconds() {
    constexpr int kFrames = 2000;
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) Tavu::Engine::Frame(kFrame);
    return Seconds(Clock::now() - t0) / kFrames;
}

// One frame of the booted host before anything opens, then the updates of
// that many views called from a vector.
double PlainFrameSeconds(int views) {
    constexpr int kFrames = 2000;
    std::vector<std::unique_ptr<PlainUpdate>> updates;
    for (int i = 0; i < views; ++i) updates.push_back(std::make_unique<PlainUpdate>());
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Tavu::Engine::Frame(kFrame);
        for (const auto& u : updates) u->Update(kFrame);
    }
    const double t = Seconds(Clock::now() - t0) / kFrames;
    benchmark::DoNotOptimize(updates.front()->frames);
    return t;
}

void BM_FrameWithWindowFiveChainDialogsAnd200Cells(benchmark::State& state) {
    Boot();
    constexpr int kViews = 206;  // the window, its 200 cells and five dialogs
    const double empty = EmptyFrameSeconds();
    const double plain = PlainFrameSeconds(kViews);
    UIManager::Ins->OpenWindow("BenchWindow");
    for (int i = 1; i <= 5; ++i) {
        UIManager::Ins->OpenDialog("BenchChain" + std::to_string(i));
        Settle();
    }
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Tavu::Engine::Frame(kFrame);
        const double t = Seconds(Clock::now() - t0);
        total += t;
        state.SetIterationTime(t);
    }
    const double frame = total / static_cast<double>(state.iterations());
    state.counters["empty_frame_ns"] = empty * 1e9;
    state.counters["plain_frame_ns"] = plain * 1e9;
    state.counters["ratio_to_empty_frames"] = empty > 0 ? frame / empty : 0;
    state.counters["ratio_to_empty_frame_and_plain_updates"] = plain > 0 ? frame / plain : 0;
    state.counters["chain"] = static_cast<double>(UIManager::Ins->ChainDialogLink.size());
    state.counters["cells"] = BenchWindow::Ins->list ? BenchWindow::Ins->list->CellObjectCount() : 0;
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_FrameWithWindowFiveChainDialogsAnd200Cells)->UseManualTime();

// The dialog's prefab made under the dialog layer with a plain class, as many
// frames as a cycle takes, destroyed before the last: the seconds of a cycle.
double PlainCycleSeconds(int framesPerCycle) {
    constexpr int kCycles = 200;
    Tavu::Transform* layer = DefaultSceneObjectInfo::LayoutDialogTrans;
    const auto t0 = Clock::now();
    for (int c = 0; c < kCycles; ++c) {
        Tavu::GameObject* g = nullptr;
        Tavu::Engine::Call("bench", [&] { g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("bench/plain_dialog", layer); });
        for (int f = 1; f < framesPerCycle; ++f) Tavu::Engine::Frame(kFrame);
        if (g) g->Destroy();
        Tavu::Engine::Frame(kFrame);
    }
    return Seconds(Clock::now() - t0) / kCycles;
}

void BM_ChainDialogOpenCloseCycle(benchmark::State& state) {
    Boot();
    const double empty = EmptyFrameSeconds();
    int frames = 0;
    double total = 0;
    double plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        UIManager::Ins->OpenDialog("BenchChain1");
        while (BenchChain1::Ins->AniState != AniView::Normal) {
            Tavu::Engine::Frame(kFrame);
            ++frames;
        }
        UIManager::Ins->CloseDialog("BenchChain1");
        while (BenchChain1::Ins->ViewState != BaseView::Empty) {
            Tavu::Engine::Frame(kFrame);
            ++frames;
        }
        Tavu::Engine::Frame(kFrame);  // the safe point releases the closed instance
        ++frames;
        const double t = Seconds(Clock::now() - t0);
        total += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    plain = frames > 0 ? PlainCycleSeconds(static_cast<int>(frames / n + 0.5)) : 0;
    state.counters["frames/cycle"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_empty_frames"] = empty > 0 && frames > 0 ? total / (frames * empty) : 0;
    state.counters["plain_cycle_us"] = plain * 1e6;
    state.counters["ratio_to_plain_cycle"] = plain > 0 ? total / n / plain : 0;
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_ChainDialogOpenCloseCycle)->UseManualTime();

}  // namespace
}  // namespace layer::bench
