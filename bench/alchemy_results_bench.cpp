// The formula selection dialog opened over 200 known formulas, every grid
// cell bound and filled (the prefab made, 200 formula cells made and filled
// from the player's formulas, the detail of the highlighted one), beside a
// list of 200 bare cells (a cell that only keeps its index) made and filled
// in the same run (counter ratio_to_bare_cells). The dialog is closed and
// its instance released between iterations, outside the timing. No log sink
// is attached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchClock.h"
#include "cfg_msg/formula.pb.h"
#include "client/login.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr int kFormulas = 200;
constexpr double kFrame = 1.0 / 60;

// The floor's cell.
class FormulaBenchCell : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(FormulaBenchCell)
public:
    int idx = 0;
    void ScrollCellIndex(int index0, int) override { idx = index0 + 1; }
};
LAYER_REGISTER_CLASS(FormulaBenchCell);

// 200 formula rows (the sample rows under new ids), all known, each with a
// recipe of two materials in use; the first is selected.
bool Build() {
    LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    o.openFirstScene = false;
    Launch(o);
    const auto* sample = dynamic_cast<const cfg_gen::formula_list*>(_cfg.formula.ListMessage());
    if (!sample || sample->datas_size() == 0) return false;
    cfg_gen::formula_list list;
    for (int i = 0; i < kFormulas; ++i) {
        cfg_gen::formula_row* row = list.add_datas();
        row->CopyFrom(sample->datas(i % sample->datas_size()));
        row->set_id(90000 + i);
        row->set_sort(i);
    }
    list.set_count(kFormulas);
    if (!_cfg.formula.LoadBytes(list.SerializeAsString(), "bench")) return false;
    GameData::Reset();
    GameData::Init();
    Veltara::G2C_GetEnterData enter;
    auto& known = *enter.mutable_formulas()->mutable_formulasmap();
    for (int i = 0; i < kFormulas; ++i) {
        Veltara::FormulaData& f = known[90000 + i];
        f.set_proficiency(i * 5);
        f.set_highest(i % 5);
        f.set_userefininguid(i + 1);
        Veltara::RefiningData& recipe = (*f.mutable_refinings())[i + 1];
        recipe.set_stage(1 + i % 4);
        (*recipe.mutable_materials())[10001] = 1 + i % 3;
        (*recipe.mutable_materials())[10005] = 2;
    }
    enter.mutable_alchemy()->set_selectedformulaid(90000);
    GameData::Player->ApplyEnterData(enter);
    if (!UIManager::Ins) New<UIManager>();
    GetIns<MetallurgyController>()->SortFormulas();
    return MetallurgyController::Ins->FormulaCount() == kFormulas;
}

void BM_formula_select_open_200_formulas(benchmark::State& state) {
    if (!Build()) {
        state.SkipWithError("the formulas did not build");
        Shutdown();
        return;
    }
    Tavu::PrefabCatalogue::LoadText(
        R"(prefabs { path: "bench/formula_bare_cell" binder: "ScriptEnvoy" class_name: "FormulaBenchCell" })", "bench");
    double opens = 0, floor = 0;
    int cells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        UIManager::Ins->OpenDialog<FormulaSelectDialog>();
        const auto t1 = Clock::now();
        FormulaSelectDialog* dialog = FormulaSelectDialog::Ins;
        cells = dialog && dialog->scroll ? static_cast<int>(dialog->scroll->ShownIndexes().size()) : 0;

        const auto t2 = Clock::now();
        auto bareRoot = Tavu::GameObject::Create("bench_bare");
        auto* bare = Tavu::GameObject::Create("list", bareRoot.get())->AddComponent<Tavu::ScrollList>();
        bare->cellPrefab = "bench/formula_bare_cell";
        bare->SetListItemCount(kFormulas);
        const auto t3 = Clock::now();

        state.SetIterationTime(Seconds(t1 - t0));
        opens += Seconds(t1 - t0);
        floor += Seconds(t3 - t2);
        bareRoot->Destroy();
        Tavu::Engine::Frames(20, kFrame);
        UIManager::Ins->CloseDialog<FormulaSelectDialog>();
        Tavu::Engine::Frames(20, kFrame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cells"] = cells;
    state.counters["open_us"] = opens / n * 1e6;
    state.counters["bare_cells_us"] = floor / n * 1e6;
    state.counters["ratio_to_bare_cells"] = floor > 0 ? opens / floor : 0;
    Shutdown();
}
BENCHMARK(BM_formula_select_open_200_formulas)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
