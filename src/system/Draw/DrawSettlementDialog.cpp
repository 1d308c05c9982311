/*
 * Copies one draw's results into the dialog and lays them out over the cells that already exist
 * under itemsPa. OnShowView has to run before OnPreOpen, which reads the draw type, the results
 * and the cell list stored there. A bound cell then looks up its own result through
 * DrawSettlementDialog::Ins, so the copies must stay in place while cells are being filled.
 */
#include "system/Draw/DrawSettlementDialog.h"

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Draw/DrawMainView.h"
#include "system/Draw/DrawShowItem.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

void DrawSettlementDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("titleImg", titleImg);
    b.Node("itemsPa", itemsPa);
    b.Value("drawOneImg", drawOneImg);
    b.Value("drawTenImg", drawTenImg);
}

void DrawSettlementDialog::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>()) {
        luckDrawType = a->luckDrawType;
        itemDatasArr = a->items;
        UnlockItems = a->unlockItems;
    }
    itemsArr.clear();
    if (!itemsPa) return;
    for (int i = 0; i < itemsPa->childCount(); ++i) {
        Tavu::GameObject* cell = itemsPa->GetChild(i)->gameObject();
        cell->SetActive(false);
        itemsArr.push_back(cell->SelfRef());
    }
}

void DrawSettlementDialog::OnPreOpen() {
    // Any other number of draws leaves the path empty, which the picture refuses.
    std::string title;
    if (luckDrawType == Enum::LuckDrawType::LdtOne) title = drawOneImg;
    if (luckDrawType == Enum::LuckDrawType::LdtTen) title = drawTenImg;
    Tavu::QZ::SetImage(titleImg.get(), title);
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound), 1, false, true);
    // With 1 result and 10 cells, cell 0 is shown and bound and the other 9 stay hidden; results
    // beyond the last cell are not shown. The ascending order decides which of two equal results
    // gets the new mark, since cells remove ids from UnlockItems.
    for (std::size_t i = 0; i < itemsArr.size(); ++i) {
        Tavu::GameObject* cell = itemsArr[i].get();
        if (!cell) continue;
        const bool shown = i < itemDatasArr.size();
        cell->SetActive(shown);
        if (!shown) continue;
        if (DrawShowItem* item = Tavu::BoundOn<DrawShowItem>(cell)) item->ScrollCellIndex(static_cast<int>(i), 0);
    }
}

void DrawSettlementDialog::OnAftClose() {
    if (DrawMainView::Ins) DrawMainView::Ins->SetMode(DrawMainView::state::Normal);
}

LAYER_REGISTER_CLASS(DrawSettlementDialog);

LAYER_MODULE("system/Draw/DrawSettlementDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
