/*
 * Draws one journal tab: its building's name and a bubble for the leading task of its list. Init
 * has to supply the index before Refresh, which reads the controller's snapshot and looks the task
 * up anew.
 */
#include "system/Handaccount/HandaccountPageItem.h"

#include "cfg_msg/building.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/Handaccount/HandaccountController.h"
#include "system/Town/TipItem.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

void HandaccountPageItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_un", text_un);
    b.Element("text", text);
    b.Script("tip", tip);
}

void HandaccountPageItem::Refresh() {
    if (!Idx) {
        LogError("HandaccountPageItem.Refresh: a tab without its index");
        return;
    }
    // The tab's index doubles as a position in the building table, so tab order follows table
    // order.
    if (const cfg_gen::building_row* row = HandaccountController::BuildingAt(*Idx)) {
        Tavu::QZ::SetText(text_un.get(), row->name());
        Tavu::QZ::SetText(text.get(), row->name());
    } else {
        LogError("HandaccountPageItem.Refresh: no building row at tab", *Idx);
    }
    // After the journal's sort a completed first task means all are completed.
    std::optional<std::int32_t> first;
    // Tab 1 stands for the main line, so its task comes from the latest chapter and not from a
    // building's list.
    if (*Idx == 1) {
        const auto& chapters = HandaccountController::Chapter;
        if (chapters && !chapters->empty() && !chapters->front().Tasks.empty()) first = chapters->front().Tasks.front();
    } else if (const auto* tasks = HandaccountController::BranchAt(*Idx); tasks && !tasks->empty()) {
        first = tasks->front();
    }
    const TaskInfo* task = first ? HandaccountController::Find(*first) : nullptr;
    // An empty list or a task that has since gone also hides the bubble, and Refresh is then not
    // called on it.
    const bool shown = task && task->state != Enum::TaskState::TsCompleted;
    if (tip && tip->sceneObject) tip->sceneObject->SetActive(shown);
    if (shown && tip) tip->Refresh(*task, kTipSuffix);
}

LAYER_REGISTER_CLASS(HandaccountPageItem);

LAYER_MODULE("system/Handaccount/HandaccountPageItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
