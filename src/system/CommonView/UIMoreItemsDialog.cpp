/*
 * Feeds a scroll list from a static item list. OnShowView stores the items and sets the row count,
 * while Entry, registered in Awake as the source for this list id, serves single entries by index.
 * Awake clears the stored list, so it has to run before OnShowView fills it.
 */
#include "system/CommonView/UIMoreItemsDialog.h"

#include "prepare_require/ModuleLoader.h"
#include "system/ComWidget/StuffSketchItem.h"

namespace layer {

namespace {
// idx counts from 1: with three items, 1 to 3 give elements 0 to 2, while 0, 4 or a missing list
// give nothing.
std::optional<ItemIdNumStruct> Entry(int idx) {
    const auto& items = MoreItemsController::Items;
    if (!items || idx < 1 || idx > static_cast<int>(items->size())) return std::nullopt;
    return (*items)[static_cast<std::size_t>(idx - 1)];
}
}  // namespace

void UIMoreItemsDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("titleImg", titleImg);
    b.Element("gridview", gridview);
}

void UIMoreItemsDialog::Awake() {
    ChainDialog::Awake();
    MoreItemsController::Items.reset();
    StuffSketchItem::SetSource(StuffSketchItem::MoreItemsDialog, &Entry);
}

void UIMoreItemsDialog::OnDestroy() {
    if (!Retiring()) MoreItemsController::Items.reset();
    ChainDialog::OnDestroy();
}

void UIMoreItemsDialog::OnShowView(const ViewArgs& args) {
    // A reopen by the chain keeps the list it showed.
    if (const Args* a = args.As<Args>()) MoreItemsController::Items = *a;
    if (!gridview) return;
    // Must be the id that Awake registered Entry under.
    gridview->listId = StuffSketchItem::MoreItemsDialog;
    gridview->SetListItemCount(MoreItemsController::Items ? static_cast<int>(MoreItemsController::Items->size()) : 0);
}

LAYER_REGISTER_CLASS(UIMoreItemsDialog);

LAYER_MODULE("system/CommonView/UIMoreItemsDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
