// A refresh of a grid of 1,000 item cards (the more-items list, context 6: the
// card looks its id up over items, formulas and fairies, writes its count and
// plays its gain animation) beside the same drawing done plainly in the same
// run: a grid of 1,000 plain cells setting the same count text, icon and frame
// pictures and showing or hiding the same parts, from values worked out
// beforehand (ratio_to_plain_cells). The cards cycle over the sample items with
// counts of 1 to 9, so some counts hide and some show. No log sink is attached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "PlainCells.h"
#include "cfg_msg/item.pb.h"
#include "host/Engine.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kCells = 1000;
constexpr double kFrame = 1.0 / 60;

std::vector<ItemIdNumStruct>& Entries() {
    static std::vector<ItemIdNumStruct> e;
    return e;
}
std::optional<ItemIdNumStruct> Entry(int idx) {
    if (idx < 1 || idx > static_cast<int>(Entries().size())) return std::nullopt;
    return Entries()[static_cast<std::size_t>(idx - 1)];
}

// 1,000 entries over the sample items, in the table's order.
void FillEntries() {
    std::ifstream in(std::string(VELTARA_DATA_ROOT) + "/Doc/excel/item.data", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cfg_gen::item_list items;
    items.ParseFromString(bytes);
    Entries().clear();
    for (int i = 0; items.datas_size() > 0 && i < kCells; ++i)
        Entries().emplace_back(items.datas(i % items.datas_size()).id(), 1 + i % 9);
}

Tavu::ScrollList* Grid(const std::string& path, int listId) {
    Tavu::GameObject* g = nullptr;
    Tavu::Engine::Call("bench", [&] { g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, nullptr); });
    Tavu::ScrollList* list = g ? g->FindPath("grid")->GetComponent<Tavu::ScrollList>() : nullptr;
    if (!list) return nullptr;
    list->listId = listId;
    Tavu::Engine::Call("bench", [&] { list->SetListItemCount(kCells); });
    return list;
}

void BM_item_card_grid_refresh_1000(benchmark::State& state) {
    LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";
    o.openFirstScene = false;
    Launch(o);
    Tavu::PrefabCatalogue::LoadText(
        "prefabs { path: \"bench/cards\" children { name: \"grid\" components: \"GridView\""
        " cell_prefab: \"prefabs/ui/common/item/StuffSketchItem\" } }\n",
        "bench");
    FillEntries();
    StuffSketchItem::SetSource(StuffSketchItem::MoreItemsDialog, &Entry);
    Tavu::ScrollList* cards = Grid("bench/cards", StuffSketchItem::MoreItemsDialog);
    if (!cards || Entries().empty()) {
        state.SkipWithError("the grids or the sample items are missing");
        Shutdown();
        return;
    }
    Tavu::Engine::Frames(60, kFrame);  // every cell has started and finished its pop-in
    // What each card shows once drawn.
    const PlainRows rows = Drawn(*cards);
    Tavu::ScrollList* plain = PlainList(nullptr, rows);
    Tavu::Engine::Call("bench", [&] { plain->SetListItemCount(rows.Rows()); });
    Tavu::Engine::Frames(2, kFrame);

    double cardTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        cards->RefreshAllShownItem();
        const auto t1 = Clock::now();
        plain->RefreshAllShownItem();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        cardTime += Seconds(t1 - t0);
        plainTime += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cards"] = cards->CellObjectCount();
    state.counters["plain_cells"] = plain->CellObjectCount();
    state.counters["cards_us"] = cardTime / n * 1e6;
    state.counters["plain_cells_us"] = plainTime / n * 1e6;
    state.counters["ratio_to_plain_cells"] = plainTime > 0 ? cardTime / plainTime : 0;
    StuffSketchItem::SetSource(StuffSketchItem::MoreItemsDialog, nullptr);
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_item_card_grid_refresh_1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
