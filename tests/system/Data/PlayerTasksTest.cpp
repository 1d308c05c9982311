// Task tracking: which tasks are shown and tracked, under which NPC and
// building, in which order.
#include <gtest/gtest.h>

#include "system/PlayerTestSupport.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;

class PlayerTasks : public PlayerFixture {
protected:
    TaskInfo* Task(int id) { return P().TaskDic.at(id).get(); }
};

TEST_F(PlayerTasks, UnacceptedBranchTaskWaitsForItsLevel) {
    // Task 14: branch, NPC 4 (building 84), shown from level 6.
    Change(R"pb(
        ostrelanChange { level: 5 }
        tasksChange { addUpdata { key: 14 value { state: 1 } } }
    )pb");
    EXPECT_TRUE(P().GetShowBranchTasks().empty());
    EXPECT_FALSE(P().NpcTask->contains(4));

    Change(R"pb(ostrelanChange { level: 6 })pb");
    EXPECT_EQ(P().GetShowBranchTasks(), (std::vector<TaskInfo*>{Task(14)}));
    EXPECT_EQ(P().NpcTask->at(4), (std::vector<TaskInfo*>{Task(14)}));
    EXPECT_EQ(P().BuildingTask->at(84), (std::vector<TaskInfo*>{Task(14)}));
}

TEST_F(PlayerTasks, TasksOfOneBuildingShareOneSortedList) {
    // Building 86 holds NPCs 7 and 8: main tasks 6 (NPC 7) and 10 (NPC 8),
    // branch tasks 9 (NPC 7) and 13 (NPC 8, from level 3).
    Change(R"pb(
        ostrelanChange { level: 3 }
        tasksChange {
          addUpdata { key: 6 value { state: 2 value: 0 } }
          addUpdata { key: 9 value { state: 2 value: 3 } }
          addUpdata { key: 10 value { state: 1 } }
          addUpdata { key: 13 value { state: 3 } }
        }
    )pb");
    // Ready to hand in first; then by state; then main before branch. The
    // completed branch task is shown in the journal but never tracked.
    EXPECT_EQ(P().BuildingTask->at(86), (std::vector<TaskInfo*>{Task(9), Task(10), Task(6)}));
    EXPECT_EQ(P().NpcTask->at(7), (std::vector<TaskInfo*>{Task(9), Task(6)}));
    EXPECT_EQ(P().NpcTask->at(8), (std::vector<TaskInfo*>{Task(10)}));
    const auto shown = P().GetShowBranchTasks();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Task(13)), 1);
}

TEST_F(PlayerTasks, ATaskWhoseNpcHasNoBuildingIsLoggedOnEveryRebuild) {
    cfg_gen::task_list tasks;
    for (auto [id, npc] : {std::pair{50, 0}, std::pair{51, 99}}) {
        cfg_gen::task_row* row = tasks.add_datas();
        row->set_id(id);
        row->set_type(Enum::TaskType::TtMain);
        row->set_task_npc(npc);
    }
    tasks.set_count(2);
    ReplaceTable(_cfg.task, tasks);
    log.Clear();
    Change(R"pb(tasksChange { addUpdata { key: 50 value { state: 2 } } addUpdata { key: 51 value { state: 2 } } })pb");
    Change(R"pb(tasksChange {})pb");
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"0", "99", "0", "99"}));
    EXPECT_TRUE(P().NpcTask->empty());
    EXPECT_TRUE(P().BuildingTask->empty());
}

}  // namespace
}  // namespace layer::playertest
