/*
 * Picks the player's current main task, shows it and leads the player to it. Refresh runs at the
 * start and on each main-task trigger, and stores the task's id together with its configuration
 * row. The live record is looked up afresh through GetTaskInfo, while the go button works from the
 * id and row the last Refresh stored.
 */
#include "system/Lobby/MainTaskQuick.h"

#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/task.pb.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Town/NpcController.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

void MainTaskQuick::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_chapter", text_chapter);
    b.Element("text_name", text_name);
    b.Element("text_target", text_target);
    b.Element("btn_goto", btn_goto);
}

// The listener is in place before Start does the first refresh, so a change in between is not
// lost.
void MainTaskQuick::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnMainTaskChange,
                           TriggerMgr::Callback::Bind<&MainTaskQuick::OnMainTaskChange>(this));
    if (btn_goto) btn_goto->OnClick([this](Tavu::UIEventListener*) { OnGoto(); });
}

void MainTaskQuick::Start() { Refresh(); }

void MainTaskQuick::OnDestroy() {
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::OnMainTaskChange,
                              TriggerMgr::Callback::Bind<&MainTaskQuick::OnMainTaskChange>(this));
}

// Callers must expect null even while an id and row are held: Refresh then leaves the goal text
// alone, and OnGoto falls through to the function link.
TaskInfo* MainTaskQuick::GetTaskInfo() const {
    if (!TaskId || !GameData::Player) return nullptr;
    const auto& tasks = GameData::Player->TaskDic;
    auto found = tasks.find(*TaskId);
    return found == tasks.end() ? nullptr : found->second.get();
}

// Id and row change only together. When no task matches, both keep their old values, so the panel
// goes on showing the last task between two main tasks.
void MainTaskQuick::Refresh() {
    if (GameData::Player) {
        // The task map is keyed by id, so the first one met is the lowest id.
        for (const auto& [id, task] : GameData::Player->TaskDic) {
            // With tasks 12 finished, 15 ongoing and 18 ongoing, all of main type, 15 is taken.
            // Records without a configuration row are passed over, so taskRow_ is not set to null
            // here.
            if (task && task->cfg && task->cfg->type() == Enum::TaskType::TtMain &&
                task->state == Enum::TaskState::TsOngoing) {
                TaskId = id;
                taskRow_ = task->cfg;
                break;
            }
        }
    }
    if (!TaskId || !taskRow_) {
        LogError("MainTaskQuick.Refresh: no ongoing main task to show");
        return;
    }
    const cfg_gen::task_row& row = *taskRow_;
    const cfg_gen::chapter_row* chapter = nullptr;
    if (GameData::GameDefine) {
        const auto& chapters = GameData::GameDefine->MainTaskChapter;
        if (auto it = chapters.find(*TaskId); it != chapters.end()) chapter = it->second;
    }
    // Leaves before any text is written, so the chapter and name on show still belong to the same
    // task.
    if (!chapter) {
        LogError("MainTaskQuick.Refresh: no chapter for main task", *TaskId);
        return;
    }
    Tavu::QZ::SetText(text_chapter.get(), chapter->chapter());
    // A priority of 3 and the name "Harvest" show as "3.Harvest".
    Tavu::QZ::SetText(text_name.get(), IntegerText(row.priority()) + "." + row.name());
    // A task the server has dropped keeps the goal it showed last.
    const TaskInfo* task = GetTaskInfo();
    if (!task) return;
    if (!ConditionController::Ins) {
        LogError("MainTaskQuick.Refresh: no condition service");
        return;
    }
    // The condition named by the row words the goal from the row's two parameters, and the live
    // record adds the progress. A condition with no wording leaves the progress alone on the line.
    const BaseCond& cond = ConditionController::Ins->GetCond(row.complete_condition());
    const std::string goal = cond.Desc(row.complete_parm(), row.complete_parm2()).value_or("");
    Tavu::QZ::SetText(text_target.get(), goal + task->ColorProgress());
}

void MainTaskQuick::OnGoto() {
    if (!TaskId || !taskRow_) {
        LogError("MainTaskQuick.OnGoto: no main task to go to");
        return;
    }
    const TaskInfo* task = GetTaskInfo();
    // A task not yet accepted, or one for which TouchTask holds, leads to its NPC. An ongoing task
    // for which it does not hold goes to the row's linked function instead.
    if (task && (task->state == Enum::TaskState::TsUnaccepted || task->TouchTask())) {
        // The NPC's dialog starts the task as soon as it shows it.
        NpcController::AutoMainTask = true;
        JumpController::JumpToNpc(taskRow_->task_npc());
        return;
    }
    JumpController::JumpToFunc(taskRow_->link_to());
}

LAYER_REGISTER_CLASS(MainTaskQuick);

LAYER_MODULE("system/Lobby/MainTaskQuick", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
