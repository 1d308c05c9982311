/*
 * Takes the journal's snapshot of the player's tasks and creates a chapter's cards from it. Awake
 * fills two static tables, one of chapters and one of side tasks by building, and both are put in
 * order by Sort before the ids are stored. Tabs and cells then read the tables by 1-based position
 * and turn each id back into a task with Find, which may give null. The tables are empty optionals
 * before Awake and after Clear, so readers test for that first.
 */
#include "system/Handaccount/HandaccountController.h"

#include <algorithm>

#include "cfg_msg/building.pb.h"
#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/task.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Handaccount/HandaccountCards.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
constexpr const char* kOngoingCard = "prefabs/ui/shouzhang/item/info_story_ing";
constexpr const char* kCompletedCard = "prefabs/ui/shouzhang/item/info_story_done";
}  // namespace

void HandaccountController::Clear() {
    Chapter.reset();
    ChapterCount.reset();
    Branch.reset();
    Page.reset();
    MainShowIdx.reset();
}

void HandaccountController::Awake() {
    // Drops what an earlier opening left before building anew. Index 1 is the front of Chapter,
    // which is the latest chapter the player has reached.
    Clear();
    MainShowIdx = 1;
    BuildChapters();
    BuildBranch();
}

void HandaccountController::OnDestroy() { Clear(); }

// The pointer belongs to the player's task table and is good only while the entry stays there, so
// hold the id and call this again. Null also when there is no player.
const TaskInfo* HandaccountController::Find(std::int32_t id) {
    if (!GameData::Player) return nullptr;
    auto it = GameData::Player->TaskDic.find(id);
    return it == GameData::Player->TaskDic.end() ? nullptr : it->second.get();
}

void HandaccountController::Sort(std::vector<const TaskInfo*>& tasks) {
    // Each task's keys read once rather than from its rows at every
    // comparison: ready ones first by id, then by state and id.
    struct Keyed {
        bool later;
        std::int32_t state, id;
        const TaskInfo* task;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(tasks.size());
    for (const TaskInfo* t : tasks) {
        const bool ready = t->TouchTask();
        // A ready task's state is levelled to 0, so ready tasks compare by id alone. With task 30
        // ready, 20 unaccepted and 10 ongoing, the order is 30, 20, 10. A task without a row sorts
        // as id 0.
        keyed.push_back({!ready, ready ? 0 : t->state, t->cfg ? t->cfg->id() : 0, t});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // The flags differ here, so if b is the later one, a goes first.
        if (a.later != b.later) return b.later;
        if (a.state != b.state) return a.state < b.state;
        return a.id < b.id;
    });
    // Written back into the caller's vector, whose size is unchanged.
    for (std::size_t i = 0; i < keyed.size(); ++i) tasks[i] = keyed[i].task;
}

namespace {
// Reads cfg unchecked; BuildChapters has already left out tasks without one.
std::vector<std::int32_t> Ids(const std::vector<const TaskInfo*>& tasks) {
    std::vector<std::int32_t> ids;
    ids.reserve(tasks.size());
    for (const TaskInfo* t : tasks) ids.push_back(t->cfg->id());
    return ids;
}
}  // namespace

void HandaccountController::BuildChapters() {
    Chapter.emplace();
    std::vector<const cfg_gen::chapter_row*> rows;
    _cfg.for_each_chapter([&rows](int, const cfg_gen::chapter_row& row) {
        rows.push_back(&row);
    });
    // Walked backwards to put the latest chapter first. Chapters without tasks are dropped, so a
    // position in Chapter is not a table position: with five rows and tasks in the first three,
    // position 1 is row 3.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        std::vector<const TaskInfo*> found;
        for (std::int32_t id : (*it)->num()) {
            const TaskInfo* task = Find(id);
            // Stops at the first gap instead of skipping it. If a chapter lists 101, 102, 103 and
            // 102 is missing, only 101 is kept, even when the player holds 103.
            if (!task || !task->cfg) break;
            found.push_back(task);
        }
        if (found.empty()) continue;
        Sort(found);
        Chapter->push_back(ChapterEntry{*it, Ids(found)});
    }
    ChapterCount = static_cast<int>(Chapter->size());
}

void HandaccountController::BuildBranch() {
    Branch.emplace();
    // Gives each building an empty list up front, even without a player. A failed find below
    // therefore means an unknown building, not one without tasks.
    _cfg.for_each_building([](int, const cfg_gen::building_row& row) {
        (*Branch)[row.id()];
    });
    if (!GameData::Player || !GameData::GameDefine) return;
    std::vector<const TaskInfo*> tasks;
    for (TaskInfo* t : GameData::Player->GetShowBranchTasks())
        if (t && t->cfg) tasks.push_back(t);
    // Sorted once before being dealt out; appending in this order leaves each building's list
    // sorted too.
    Sort(tasks);
    const auto& buildings = GameData::GameDefine->NpcBuildingID;
    for (const TaskInfo* task : tasks) {
        const std::int32_t npc = task->cfg->task_npc();
        auto at = buildings.find(npc);
        // Two lookups, NPC to building and building to list. A miss in either ends at the same
        // marker, and the task is logged and left out.
        auto list = at == buildings.end() ? Branch->end() : Branch->find(at->second);
        if (list == Branch->end()) {
            LogError("HandaccountController.BuildBranch: no building lists the NPC", npc, "of task", task->cfg->id());
            continue;
        }
        list->second.push_back(task->cfg->id());
    }
}

// Position 0 and positions past the table's count give null rather than reaching the table.
const cfg_gen::building_row* HandaccountController::BuildingAt(int position) {
    return position >= 1 && position <= _cfg.count_of_building() ? _cfg.idx_at_building(position) : nullptr;
}

// Points into Branch, so the result must not be kept past Clear or another BuildBranch.
const std::vector<std::int32_t>* HandaccountController::BranchAt(int position) {
    const cfg_gen::building_row* row = BuildingAt(position);
    if (!row || !Branch) return nullptr;
    auto it = Branch->find(row->id());
    return it == Branch->end() ? nullptr : &it->second;
}

// The height is the sum of the cards alone; padding and spacing are left to the caller. A missing
// node, missing snapshot or position out of range gives 0 and 0.
std::pair<double, int> HandaccountController::ShowDetail(int chapterIdx, Tavu::Transform* content) {
    if (!content || !Chapter || chapterIdx < 1 || static_cast<std::size_t>(chapterIdx) > Chapter->size()) return {0, 0};
    const ChapterEntry& chapter = (*Chapter)[static_cast<std::size_t>(chapterIdx - 1)];
    double height = 0;
    int count = 0;
    for (std::int32_t id : chapter.Tasks) {
        const TaskInfo* task = Find(id);
        if (!task) {
            LogError("HandaccountController.ShowDetail: the player no longer holds task", id);
            continue;
        }
        // Only ongoing and completed tasks have a card here; one in another state is logged and
        // adds neither height nor count.
        const char* path = task->state == Enum::TaskState::TsOngoing     ? kOngoingCard
                           : task->state == Enum::TaskState::TsCompleted ? kCompletedCard
                                                                         : nullptr;
        if (!path) {
            LogError("HandaccountController.ShowDetail: no card for task", id, "state", task->state, "type",
                     task->cfg->type(), "npc", task->cfg->task_npc());
            continue;
        }
        Tavu::GameObject* card = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, content);
        if (!card) continue;
        // Measured before InitTask fills the card, so the total doesn't reflect the text it then
        // shows. A prefab without a task card script still counts, as it takes up room all the
        // same.
        height += card->transform()->sizeDelta.y;
        ++count;
        if (auto* bound = dynamic_cast<HandaccountTaskCard*>(Tavu::BoundOn<Object>(card))) bound->InitTask(id);
    }
    return {height, count};
}

// The tables are static and not tied to a dialog object, so the module hands Clear to the loader
// as well.
LAYER_MODULE("system/Handaccount/HandaccountController", &ModuleLoader::NoStep, &HandaccountController::Clear);

}  // namespace layer
