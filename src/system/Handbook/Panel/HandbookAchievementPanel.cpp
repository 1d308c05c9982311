/*
 * Shows the achievement list and the completed count over the total. Awake sizes the list and ties
 * its scrollbar; after that each enable, and each AchievementRefresh trigger while enabled, runs
 * Refresh, which reads the controller's data again. The panel keeps no achievement records of its
 * own.
 */
#include "system/Handbook/Panel/HandbookAchievementPanel.h"

#include <string>

#include "cfg_msg/achievement.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Handbook/HandbookController.h"
#include "system/Handbook/Panel/HandbookPanel.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
// Adding and removing both build their callback here, from the same method and panel, so that the
// removal matches what was added.
TriggerMgr::Callback RefreshListener(HandbookAchievementPanel* panel) {
    return TriggerMgr::Callback::Bind<&HandbookAchievementPanel::OnAchievementRefresh>(panel);
}
// The list is empty until the controller has built its achievements.
int Shown() {
    return HandbookController::Achievements ? static_cast<int>(HandbookController::Achievements->size()) : 0;
}
}  // namespace

void HandbookAchievementPanel::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("scrollview", scrollview);
    b.Element("scrollbar", scrollbar);
    b.Element("text_curCol", text_curCol);
    b.Element("text_totalCol", text_totalCol);
}

void HandbookAchievementPanel::Awake() {
    // Counts all configured rows, while the list holds only those the controller provides, so the
    // total can exceed the number of cells.
    TotalCount = static_cast<int>(_cfg.count_of_achievement());
    Tavu::ScrollList* list = scrollview.get();
    if (!list) return;
    // Set before the count, so that the cells are filled with the right list id.
    list->listId = Enum::HandbookType::HtAttainment;
    list->SetListItemCount(Shown());
    TieScrollbar(list, scrollbar.get());
}

void HandbookAchievementPanel::OnEnable() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::AchievementRefresh, RefreshListener(this));
    Refresh();
}

void HandbookAchievementPanel::OnDisable() {
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::AchievementRefresh, RefreshListener(this));
}

void HandbookAchievementPanel::OnAchievementRefresh(const Values&) { Refresh(); }

void HandbookAchievementPanel::Refresh() {
    if (Tavu::ScrollList* list = scrollview.get()) {
        // The number of achievements may have changed since Awake. Shown cells are redrawn too,
        // since the same position can now hold another record or state.
        list->SetListItemCount(Shown(), false);
        list->MoveToItemByIndex(0, 0);
        list->RefreshAllShownItem();
    }
    Count = HandbookController::AchievementCompletedCount.value_or(0);
    Tavu::QZ::SetText(text_curCol.get(), std::to_string(Count));
    Tavu::QZ::SetText(text_totalCol.get(), "/" + std::to_string(TotalCount));
}

LAYER_REGISTER_CLASS(HandbookAchievementPanel);
LAYER_MODULE("system/Handbook/Panel/HandbookAchievementPanel", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
