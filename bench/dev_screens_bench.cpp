// The developer screens' list demo: its three lists set up (22,220 items in
// the list, 500 and 200 in the grids) with ten cells in view each, against
// the same three lists of plain cells set up in the same run, laid out alike
// and setting the same texts from values worked out beforehand (counter
// ratio_to_plain_cells).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "system/devscreens/TestRecycleList.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;

void Boot() {
    LaunchSampleSet(false);
}

constexpr std::array<const char*, 3> kLists = {"list", "grid1", "grid2"};

void NarrowAll(Tavu::GameObject* root) {
    for (const char* name : kLists)
        if (auto* child = root->FindChild(name))
            if (auto* l = child->GetComponent<Tavu::ScrollList>()) l->SetViewWindow(0, 10);
}

// What the demo's three lists show once set up.
std::array<PlainRows, 3> DemoRows() {
    Tavu::GameObject* made = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
        TestRecycleList::kPrefab, DefaultSceneObjectInfo::LayoutViewTrans);
    NarrowAll(made);
    Tavu::Engine::Frame(kFrame);
    std::array<PlainRows, 3> rows{PlainRows(0, 0, 0), PlainRows(0, 0, 0), PlainRows(0, 0, 0)};
    for (std::size_t i = 0; i < kLists.size(); ++i)
        if (auto* child = made->FindChild(kLists[i]))
            if (auto* l = child->GetComponent<Tavu::ScrollList>()) rows[i] = Drawn(*l);
    made->Destroy();
    Tavu::Engine::Frame(kFrame);
    return rows;
}

void BM_dev_screens_list_demo(benchmark::State& state) {
    Boot();
    const std::array<PlainRows, 3> rows = DemoRows();
    const std::array<int, 3> counts = {TestRecycleList::kListItems, 500, 200};
    const std::array<Tavu::ScrollList::GridLayout, 3> layouts = {
        Tavu::ScrollList::GridLayout{}, Tavu::ScrollList::GridLayout{10, 10, 3, 220}, Tavu::ScrollList::GridLayout{10, 10, 3, 180}};
    double demo = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Tavu::GameObject* made = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
            TestRecycleList::kPrefab, DefaultSceneObjectInfo::LayoutViewTrans);
        NarrowAll(made);
        Tavu::Engine::Frame(kFrame);  // Start sets the three lists up
        auto t1 = Clock::now();
        made->Destroy();
        Tavu::Engine::Frame(kFrame);

        auto t2 = Clock::now();
        auto root = Tavu::GameObject::Create("plain_lists", DefaultSceneObjectInfo::LayoutViewTrans->gameObject());
        std::array<Tavu::ScrollList*, 3> lists{};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            lists[i] = PlainList(root.get(), rows[i], i > 0);
            if (i > 0) lists[i]->SetGridLayout(layouts[i]);
            lists[i]->SetViewWindow(0, 10);
            lists[i]->SetListItemCount(counts[i]);
        }
        Tavu::Engine::Frame(kFrame);
        auto t3 = Clock::now();
        for (Tavu::ScrollList* l : lists) ForgetPlainList(l);
        root->Destroy();
        Tavu::Engine::Frame(kFrame);
        demo += Seconds(t1 - t0);
        plain += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["demo_us"] = demo / n * 1e6;
    state.counters["plain_cells_us"] = plain / n * 1e6;
    state.counters["ratio_to_plain_cells"] = plain > 0 ? demo / plain : 0;
    Shutdown();
}
BENCHMARK(BM_dev_screens_list_demo)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
