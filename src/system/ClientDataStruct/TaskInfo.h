// A task of the player with its progress.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config_tables/cfg.h"

namespace Veltara {
class TaskData;
}

namespace layer {

class TaskInfo {
public:
    // None, with the record "nil _cfg.get_task" and the id, for an id without a task row.
    [[nodiscard]] static std::unique_ptr<TaskInfo> Create(CfgId id, const Veltara::TaskData* entry);

    TaskInfo(const cfg_gen::task_row& row, const Veltara::TaskData* entry);

    // State, progress and refresh time from the entry; nothing without one.
    void UpdateData(const Veltara::TaskData* entry);

    // Ongoing and the progress has reached the row's target: it can be handed in.
    [[nodiscard]] bool TouchTask() const;
    // "(value/target)" in green when it can be handed in, else in red.
    [[nodiscard]] std::string ColorProgress() const;

    const cfg_gen::task_row* cfg;
    std::int32_t state = 0;  // TaskState
    std::int64_t value = 0;
    std::int64_t refreshTime = 0;
};

}  // namespace layer
