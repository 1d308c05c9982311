/*
 * Switches the journal between the main line and the buildings' side tasks. Awake sizes the main
 * list from the controller's snapshot, so the controller must be built first; Start then selects
 * the first tab. Switch records the page and shows one of two nodes, with the tabs after the first
 * sharing a single list.
 */
#include "system/Handaccount/HandaccountPanel.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ComWidget/ToggleGroup.h"
#include "system/Handaccount/HandaccountController.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

void HandaccountPanel::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("node_main", node_main);
    b.Element("node_main/scrollview_main", scrollview_main);
    b.Node("node_assistant", node_assistant);
    b.Element("node_assistant/scrollview_assistant", scrollview_assistant);
    b.Script("tab_group", tab_group, Tavu::BinderKind::ScriptController);
}

void HandaccountPanel::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::HandaccountShowDetail,
                           TriggerMgr::Callback::Bind<&HandaccountPanel::OnShowDetail>(this));
    if (tab_group) tab_group->Register(ToggleGroup::Callback::Bind<&HandaccountPanel::Switch>(this));
    if (Tavu::ScrollList* list = scrollview_main.get()) {
        // Set before the count, because setting the count binds the rows and they are given this
        // id.
        list->listId = kMainListId;
        list->SetListItemCount(HandaccountController::ChapterCount.value_or(0));
    }
    if (Tavu::ScrollList* list = scrollview_assistant.get()) list->SetListItemCount(0);
}

void HandaccountPanel::Start() {
    if (!tab_group) return;
    // Relies on Awake having registered Switch with the group.
    tab_group->On(1);
    tab_group->RefreshAllSimple();
}

void HandaccountPanel::OnDestroy() {
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::HandaccountShowDetail,
                              TriggerMgr::Callback::Bind<&HandaccountPanel::OnShowDetail>(this));
}

void HandaccountPanel::Switch(int index) {
    HandaccountController::Page = index;
    const bool main = index == 1;
    // Coming back to the main line expands the latest chapter again, whatever was open before. The
    // refresh at the end makes the shown cells take this up.
    if (main) HandaccountController::MainShowIdx = 1;
    if (node_main) node_main->SetActive(main);
    if (node_assistant) node_assistant->SetActive(!main);
    Tavu::ScrollList* list = main ? scrollview_main.get() : scrollview_assistant.get();
    if (!list) return;
    if (!main) {
        // Setting the count binds every shown row once.
        const auto* tasks = HandaccountController::BranchAt(index);
        // The list is shared, so its id carries the tab index and tells the rows whose tasks they
        // show. A position without a building gives no rows.
        list->listId = index;
        list->SetListItemCount(tasks ? static_cast<int>(tasks->size()) : 0);
        list->MoveToItemByIndex(0);
        return;
    }
    // The chapter count was set in Awake and stays the same for this opening, so the cells need
    // only a new binding.
    list->MoveToItemByIndex(0);
    list->RefreshAllShownItem();
}

LAYER_REGISTER_CLASS(HandaccountPanel);

LAYER_MODULE("system/Handaccount/HandaccountPanel", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
