/*
 * Draws one area of the open decoration list and hands a tap on it back to that list. On each
 * refill the cell takes its configuration row from the dialog's array by its own position, and
 * both drawing and tapping need a live WorkshopDecorateDialog::Ins.
 */
#include "system/Lobby/WorkshopShowItem.h"

#include "cfg_msg/workshop.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Lobby/LobbyController.h"
#include "system/Lobby/WorkshopDecorateDialog.h"

namespace layer {

void WorkshopShowItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn", btn);
    b.Element("img", img);
    b.Node("tip", tip);
}

void WorkshopShowItem::OnShowView(const ViewArgs&) {
    if (btn) btn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnItemClick(); }));
}

void WorkshopShowItem::OnScrollCellIndex() {
    WorkshopDecorateDialog* list = WorkshopDecorateDialog::Ins;
    // Dropped before the checks, so a cell that fails them cannot open the area it showed earlier:
    // OnItemClick ignores taps while this is null.
    WorkShopCfg = nullptr;
    // Positions count from 1: with 3 areas, 3 reads element 2, while 0 and 4 are logged and leave
    // the picture and mark untouched.
    if (!list || idx < 1 || static_cast<std::size_t>(idx) > list->WorkshopDecoArr.size()) {
        LogError("WorkshopShowItem.OnScrollCellIndex: no area at position", idx);
        return;
    }
    WorkShopCfg = list->WorkshopDecoArr[static_cast<std::size_t>(idx - 1)].workshopCfg;
    Tavu::QZ::SetImage(img.get(), WorkShopCfg->pic());
    const bool isNew = LobbyController::Ins && LobbyController::Ins->HaveNew(WorkShopCfg->ws_id());
    if (Tavu::GameObject* mark = tip.get()) mark->SetActive(isNew);
}

void WorkshopShowItem::OnItemClick() {
    if (WorkshopDecorateDialog::Ins && WorkShopCfg) WorkshopDecorateDialog::Ins->OnSelectWorkshop(idx);
}

LAYER_REGISTER_CLASS(WorkshopShowItem);

LAYER_MODULE("system/Lobby/WorkshopShowItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
