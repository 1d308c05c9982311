/*
 * Binds a task row to the progress reported by entries and decides from both whether the task can
 * be handed in. The same test picks the colour of the progress text.
 */
#include "system/ClientDataStruct/TaskInfo.h"

#include "cfg_msg/task.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

std::unique_ptr<TaskInfo> TaskInfo::Create(CfgId id, const Veltara::TaskData* entry) {
    const cfg_gen::task_row* row = _cfg.get_task(id);
    if (!row) {
        LogError("nil _cfg.get_task", id.ToValue());
        return nullptr;
    }
    return std::make_unique<TaskInfo>(*row, entry);
}

TaskInfo::TaskInfo(const cfg_gen::task_row& row, const Veltara::TaskData* entry) : cfg(&row) { UpdateData(entry); }

void TaskInfo::UpdateData(const Veltara::TaskData* entry) {
    if (!entry) return;
    state = entry->state();
    value = entry->value();
    refreshTime = entry->refreshtime();
}

// Overshooting counts as well: with a target of 10, a value of 12 passes while the task is
// ongoing.
bool TaskInfo::TouchTask() const { return value >= cfg->complete_parm() && state == Enum::TaskState::TsOngoing; }

std::string TaskInfo::ColorProgress() const {
    // Value 3 and target 10 give "(3/10)" in the second colour; a task in another state gets that
    // colour too, even at "(10/10)".
    const std::string progress = "(" + IntegerText(value) + "/" + IntegerText(cfg->complete_parm()) + ")";
    if (TouchTask()) return "<color=#399239>" + progress + "</color>";
    return "<color=#A85255>" + progress + "</color>";
}

}  // namespace layer
