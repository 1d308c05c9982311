// A task change in the town with 1,000 tasks held: the player state's change
// block (which rebuilds the task tips) and everything listening to it, the
// town window's bubbles, the adventurers' place view and the NPC buttons,
// beside the task-tip rebuild alone on the same player, measured in the same
// run (counter ratio_to_tip_rebuild). Tasks 1001 onward copy the sample rows,
// so they spread over the sample NPCs and buildings.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/task.pb.h"
#include "client/login.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameData.h"
#include "system/Town/NpcButtons.h"
#include "system/Town/NpcDialog.h"
#include "system/Town/TownMainView.h"
#include "system/Town/TownPlaceDialog.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTasks = 1000;
constexpr int kFirstTask = 1001;

bool Click(const std::string& path) {
    Tavu::GameObject* g = Tavu::GameObject::FindByPath(path);
    auto* button = g ? g->GetComponent<Tavu::UIEventListener>() : nullptr;
    return button && button->Click();
}

// The sample set with 1,000 more task rows, a player holding them all, the
// town entered, the adventurers' place view open and NPC 5's buttons shown.
void Build() {
    LaunchSampleSet(false);
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Warning);
    New<UIManager>();
    cfg_gen::task_list tasks;
    std::vector<cfg_gen::task_row> sample;
    _cfg.task.ForEach([&](std::int32_t, const cfg_gen::task_row& row) { sample.push_back(row); });
    for (const cfg_gen::task_row& row : sample) *tasks.add_datas() = row;
    for (int i = 0; i < kTasks; ++i) {
        cfg_gen::task_row row = sample[static_cast<std::size_t>(i) % sample.size()];
        row.set_id(kFirstTask + i);
        *tasks.add_datas() = row;
    }
    tasks.set_count(tasks.datas_size());
    if (!_cfg.task.LoadBytes(tasks.SerializeAsString(), "bench")) std::abort();

    Veltara::G2C_GetEnterData enter;
    enter.set_servertimestamp(1'700'000'000'000);
    enter.mutable_ostrelan()->set_level(5);
    enter.mutable_ostrelan()->set_guideid(2);
    auto& held = *enter.mutable_tasks()->mutable_tasksmap();
    held[4].set_state(Enum::TaskState::TsUnaccepted);
    for (int i = 0; i < kTasks; ++i) held[kFirstTask + i].set_state(1 + i % 2);
    GameData::Player->ApplyEnterData(enter);

    Tavu::SceneUtil::PushScene("TownController");
    Tavu::Engine::Frames(30, kFrame);
    if (!Click("Canvas/LayoutView/TownMainView/btn_adventurer")) std::abort();
    Tavu::Engine::Frames(30, kFrame);
    // The NPC dialog over the place view would close it: the icon's jump is
    // taken by hand, the place view opened again after.
    UIManager::Ins->OpenDialog<NpcDialog>(ViewArgs::Of(std::int32_t{5}));
    Tavu::Engine::Frames(30, kFrame);
    if (!Click("Canvas/LayoutDialog/NpcView/script_story/event_layer/btn_click")) std::abort();
    Tavu::Engine::Frames(2, kFrame);
    if (!NpcDialog::Ins->buttons) std::abort();
    if (TownPlaceDialog::Ins->ViewState != BaseView::Show) {
        UIManager::Ins->OpenDialog<TownPlaceDialog>(ViewArgs::Of(std::int32_t{83}));
        Tavu::Engine::Frames(30, kFrame);
    }
}

void BM_town_task_change_1000_tasks_window_place_view_npc_buttons(benchmark::State& state) {
    Build();
    PlayerData& player = *GameData::Player;
    Veltara::ChangeData change;
    auto& task = (*change.mutable_taskschange()->mutable_addupdata())[kFirstTask];
    double changes = 0;
    double rebuilds = 0;
    std::int64_t value = 0;
    for (auto _ : state) {
        task.set_state(Enum::TaskState::TsOngoing);
        task.set_value(++value % 7);
        const auto t0 = Clock::now();
        player.ChangeData(&change);
        const auto t1 = Clock::now();
        player.SortTipTasks();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        changes += Seconds(t1 - t0);
        rebuilds += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tasks"] = static_cast<double>(player.TaskDic.size());
    state.counters["place_view_open"] = TownPlaceDialog::Ins->ViewState == BaseView::Show ? 1 : 0;
    state.counters["change_us"] = changes / n * 1e6;
    state.counters["tip_rebuild_us"] = rebuilds / n * 1e6;
    state.counters["ratio_to_tip_rebuild"] = rebuilds > 0 ? changes / rebuilds : 0;
    Shutdown();
}
BENCHMARK(BM_town_task_change_1000_tasks_window_place_view_npc_buttons)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
