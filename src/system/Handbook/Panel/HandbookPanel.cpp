/*
 * Runs a handbook page that switches between a grid of entries and a detail view. Awake fixes the
 * page's type from HandbookController::ShowType and stores it in the grid's listId, which Type
 * reads later. While enabled, the page listens for HandBookDetailToList, which a tapped cell
 * raises after setting ShowNumber. Both views are switched in OnBtnDetailToList, so they are never
 * both active.
 */
#include "system/Handbook/Panel/HandbookPanel.h"

#include <string>

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Handbook/HandbookController.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
TriggerMgr::Callback DetailToList(HandbookPanel* panel) {
    return TriggerMgr::Callback::Bind<&HandbookPanel::OnDetailToList>(panel);
}
}  // namespace

void TieScrollbar(Tavu::ScrollList* list, Tavu::Scrollbar* bar) {
    if (!list || !bar) return;
    // The listeners hold Refs instead of raw pointers: if one side is destroyed first, the other's
    // listener finds null and does nothing.
    Tavu::Ref<Tavu::ScrollList> listRef = list->gameObject()->RefOf(list);
    Tavu::Ref<Tavu::Scrollbar> barRef = bar->gameObject()->RefOf(bar);
    list->AddScrollListener([barRef](Tavu::Vector2 position) {
        if (Tavu::Scrollbar* b = barRef.get()) b->SetValue(position.y);
    });
    bar->AddListener([listRef](double value) {
        if (Tavu::ScrollList* l = listRef.get()) l->SetVerticalNormalizedPosition(value);
    });
}

void HandbookPanel::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("panel_list", panel_list);
    b.Node("panel_detail", panel_detail);
    b.Element("panel_list/scrollview", scrollview);
    b.Element("panel_list/scrollbar", scrollbar);
    b.Element("panel_list/text_curCol", text_curCol);
    b.Element("panel_list/text_totalCol", text_totalCol);
}

// Without a grid the type is 0. The value is meaningful only after Awake has set listId.
std::int32_t HandbookPanel::Type() const { return scrollview ? scrollview->listId : 0; }

void HandbookPanel::Awake() {
    Tavu::ScrollList* grid = scrollview.get();
    if (!grid) return;
    // Only its own tab activates a page, so the page shown is its type.
    grid->listId = HandbookController::ShowType.value_or(0);
    // The total is taken once here, while the unlocked count is read again on each Refresh.
    TotalCount = HandbookController::CatalogueCount(grid->listId);
    grid->SetListItemCount(TotalCount);
    TieScrollbar(grid, scrollbar.get());
}

void HandbookPanel::Start() { OnBtnDetailToList(true); }

void HandbookPanel::OnEnable() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::HandBookDetailToList, DetailToList(this));
    Refresh();
}

void HandbookPanel::OnDisable() { TriggerMgr::RemoveTrigger(Enum::TriggerMgr::HandBookDetailToList, DetailToList(this)); }

void HandbookPanel::Refresh() {
    Count = HandbookController::UnlockedCount(Type());
    // Enabling the page returns it to the list, even if it was left on the detail.
    OnBtnDetailToList(true);
    Tavu::QZ::SetText(text_curCol.get(), std::to_string(Count));
    Tavu::QZ::SetText(text_totalCol.get(), "/" + std::to_string(TotalCount));
}

void HandbookPanel::OnDetailToList(const Values& args) {
    // No arguments, or a false first one, opens the detail; HandbookItem sends {false}.
    OnBtnDetailToList(!args.empty() && args[0].Truthy());
}

void HandbookPanel::OnBtnDetailToList(bool toList) {
    if (Tavu::GameObject* detail = panel_detail.get()) detail->SetActive(!toList);
    if (Tavu::GameObject* list = panel_list.get()) list->SetActive(toList);
    // Until an entry has been opened there is nothing to redraw, and the grid keeps its scroll
    // position.
    if (!toList || !HandbookController::ShowNumber) return;
    if (Tavu::ScrollList* grid = scrollview.get()) {
        grid->MoveToItemByIndex(0, 0);
        // Entry numbers start at 1 and grid indices at 0: entry 7 is redrawn at index 6. The
        // redraw lets its new mark go once it has been seen.
        grid->RefreshItemByItemIndex(*HandbookController::ShowNumber - 1);
    }
}

LAYER_REGISTER_CLASS(HandbookPanel);
LAYER_MODULE("system/Handbook/Panel/HandbookPanel", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
