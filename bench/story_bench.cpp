// A story of 1,000 rows played through the story view of the open story
// dialog, a screenful (8) of history cells in view, each row a line of one of
// two speakers, beside the sequencer alone stepping the same rows with a play
// routine that does nothing, in the same run (counter ratio_to_sequencer), and
// beside that plus what a plain view does for a row, one bare cell bound
// (counter ratio_to_sequencer_and_one_cell_a_row).
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/story.pb.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameData.h"
#include "system/Story/StoryBase.h"
#include "system/Story/StoryController.h"
#include "system/Story/StoryDialog.h"
#include "system/Story/StoryDialogLayer.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

using SC = StoryController;

class StoryBareCell : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(StoryBareCell)
public:
    int idx = 0;
    void ScrollCellIndex(int index0, int) override { idx = index0 + 1; }
};
LAYER_REGISTER_CLASS(StoryBareCell);
constexpr double kFrame = 1.0 / 60;
constexpr int kRows = 1000;
constexpr int kCellsInView = 8;

std::deque<cfg_gen::story_row>& Rows() {
    static std::deque<cfg_gen::story_row> rows;
    return rows;
}

void Boot() {
    LaunchSampleSet(false);
    New<UIManager>();
    auto& rows = Rows();
    rows.clear();
    auto& story = GameData::GameDefine->SignStoryCfg["bench"];
    story.clear();
    for (int i = 0; i < kRows; ++i) {
        cfg_gen::story_row& row = rows.emplace_back();
        row.set_story(100000 + i);
        row.set_sign("bench");
        row.set_scene_bg("sprite/story/bg/workshop");
        row.add_role(1);
        row.add_role(2);
        row.add_position(i % 3 == 2 ? 0 : 1);
        row.add_position(i % 3 == 2 ? 1 : 0);
        row.set_talk("Line " + std::to_string(i) + " of a long story, long enough to wrap a little.");
        story.push_back(&row);
    }
}

// Plays every row once from the start; the history starts empty.
void PlayAll() {
    SC::ClearDialog();
    SC::Init("bench", false);
    for (int i = 0; i < kRows; ++i) SC::Continue();
}

void BM_story_1000_rows_through_the_story_view(benchmark::State& state) {
    Boot();
    UIManager::Ins->OpenDialog<StoryDialog>(ViewArgs::Of(std::string("bench")));
    Tavu::Engine::Frames(40, kFrame);
    StoryBase* view = StoryDialog::Ins ? StoryDialog::Ins->story_base : nullptr;
    Tavu::ScrollList* list = view && view->dialog_layer ? view->dialog_layer->loop_list_view.get() : nullptr;
    if (!list) {
        state.SkipWithError("the story dialog did not open");
        Shutdown();
        return;
    }
    list->SetViewWindow(0, kCellsInView);
    Tavu::PrefabCatalogue::LoadText(R"(prefabs { path: "bench/story_bare_cell" binder: "ScriptEnvoy" class_name: "StoryBareCell" })",
                                    "bench");
    auto bareRoot = Tavu::GameObject::Create("bench_bare");
    auto* bare = Tavu::GameObject::Create("list", bareRoot.get())->AddComponent<Tavu::ScrollList>();
    bare->cellPrefab = "bench/story_bare_cell";
    bare->SetListItemCount(kCellsInView);
    const SC::PlayFn play = SC::Play;
    // Logs at warning level per row are the view's own; the figure is the view's cost with them.
    double viewed = 0;
    double sequencer = 0;
    double cells = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        SC::Play = play;
        PlayAll();
        const auto t1 = Clock::now();
        SC::Play = [](const cfg_gen::story_row*) {};
        PlayAll();
        const auto t2 = Clock::now();
        for (int i = 0; i < kRows; ++i) bare->RefreshItemByItemIndex(0);
        const auto t3 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        viewed += Seconds(t1 - t0);
        sequencer += Seconds(t2 - t1);
        cells += Seconds(t3 - t2);
        Tavu::Engine::Frames(1, kFrame);
    }
    SC::Play = play;
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_story"] = viewed / n * 1e6;
    state.counters["sequencer_us_per_story"] = sequencer / n * 1e6;
    state.counters["ratio_to_sequencer"] = sequencer > 0 ? viewed / sequencer : 0;
    state.counters["ratio_to_sequencer_and_one_cell_a_row"] =
        sequencer + cells > 0 ? viewed / (sequencer + cells) : 0;
    state.counters["history_cells"] = list->CellObjectCount();
    bareRoot->Destroy();
    Shutdown();
    Tavu::Tween::KillAll();
}
BENCHMARK(BM_story_1000_rows_through_the_story_view)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace layer::bench
