// The developer screens' list demo: its three lists set up (22,220 items in
// the list, 500 and 200 in the grids) with ten cells in view each, against
// the same three lists of bare cells set up in the same run (counter
// ratio_to_bare_cells).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchClock.h"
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
    LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    o.openFirstScene = false;
    Launch(o);
    Tavu::PrefabCatalogue::LoadText(
        "prefabs { path: \"bench/bare_lists\" children { name: \"list\" components: \"ScrollList\" cell_prefab: "
        "\"bench/bare_cell\" } children { name: \"grid1\" components: \"GridView\" cell_prefab: \"bench/bare_cell\" } "
        "children { name: \"grid2\" components: \"GridView\" cell_prefab: \"bench/bare_cell\" } }\n"
        "prefabs { path: \"bench/bare_cell\" children { name: \"TextName\" components: \"UIText\" } }\n",
        "bench");
}

void NarrowAll(Tavu::GameObject* root) {
    for (const char* name : {"list", "grid1", "grid2"})
        if (auto* child = root->FindChild(name))
            if (auto* l = child->GetComponent<Tavu::ScrollList>()) l->SetViewWindow(0, 10);
}

void BM_dev_screens_list_demo(benchmark::State& state) {
    Boot();
    double demo = 0, bare = 0;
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
        Tavu::GameObject* lists = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
            "bench/bare_lists", DefaultSceneObjectInfo::LayoutViewTrans);
        NarrowAll(lists);
        lists->FindChild("list")->GetComponent<Tavu::ScrollList>()->SetListItemCount(TestRecycleList::kListItems);
        lists->FindChild("grid1")->GetComponent<Tavu::ScrollList>()->SetListItemCount(500);
        lists->FindChild("grid2")->GetComponent<Tavu::ScrollList>()->SetListItemCount(200);
        Tavu::Engine::Frame(kFrame);
        auto t3 = Clock::now();
        lists->Destroy();
        Tavu::Engine::Frame(kFrame);
        demo += Seconds(t1 - t0);
        bare += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["demo_us"] = demo / n * 1e6;
    state.counters["bare_cells_us"] = bare / n * 1e6;
    state.counters["ratio_to_bare_cells"] = bare > 0 ? demo / bare : 0;
    Shutdown();
}
BENCHMARK(BM_dev_screens_list_demo)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
