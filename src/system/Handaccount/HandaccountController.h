// What the task journal keeps for one opening: the main line's chapters, the
// latest first, each up to the first task the player lacks; each building's
// side tasks; the tab shown and the expanded chapter. A snapshot taken when
// the journal wakes. It keeps task ids: a change block may delete a task
// while the journal is open, so a task is looked up when it is drawn or used.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace cfg_gen {
class chapter_row;
class building_row;
}  // namespace cfg_gen
namespace Tavu {
class Transform;
}

namespace layer {

class TaskInfo;

class HandaccountController {
public:
    HandaccountController() = delete;

    struct ChapterEntry {
        const cfg_gen::chapter_row* cfg = nullptr;
        std::vector<std::int32_t> Tasks;  // task ids, in the journal's order
    };

    static inline std::optional<std::vector<ChapterEntry>> Chapter;
    static inline std::optional<int> ChapterCount;
    // Building id to the ids of its side tasks, in the journal's order.
    static inline std::optional<std::map<std::int32_t, std::vector<std::int32_t>>> Branch;
    static inline std::optional<int> Page;
    // 1-based index in Chapter of the expanded chapter.
    static inline std::optional<int> MainShowIdx;

    static void Awake();
    static void OnDestroy();
    static void Clear();
    static void BuildChapters();
    static void BuildBranch();

    // The journal's order, unlike the tip bubbles': tasks that can be handed
    // in first (by id), then by state (unaccepted, ongoing, completed), then by id.
    static void Sort(std::vector<const TaskInfo*>& tasks);

    // The chapter's cards under the node: (their total height, their number).
    static std::pair<double, int> ShowDetail(int chapterIdx, Tavu::Transform* content);

    // The player's task of an id; none once it has gone.
    [[nodiscard]] static const TaskInfo* Find(std::int32_t id);
    // The building row at a 1-based position of its table.
    [[nodiscard]] static const cfg_gen::building_row* BuildingAt(int position);
    // The side tasks of the building at that position; none without one.
    [[nodiscard]] static const std::vector<std::int32_t>* BranchAt(int position);
};

}  // namespace layer
