/*
 * Fills one cell of the pot shop from its position in the list and passes a tap back to the open
 * dialog. The cell holds no choice of its own: each fill compares its idx with the shop's selIdx.
 * Its family's placed count and limit decide whether the cell is hidden, shaded or open to a tap.
 */
#include "system/Potting/PotSellItem.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/pot.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CulturePotPutInfo.h"
#include "system/Data/GameData.h"
#include "system/Potting/PotSellDialog.h"
#include "system/Town/ShopController.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void PotSellItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("potIcon", potIcon);
    b.Element("potName", potName);
    b.Element("conditionLabel", conditionLabel);
    b.Element("frame", frame);
    b.Element("coinNum", coinNum);
    b.Node("choose", choose);
    b.Node("mask", mask);
}

void PotSellItem::OnShowView(const ViewArgs&) {
    if (frame) frame->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnItemClick(); }));
}

void PotSellItem::Hide() {
    if (sceneObject) sceneObject->SetActive(false);
}

void PotSellItem::OnScrollCellIndex() {
    PotCfg = PotSellDialog::GoodsRow(idx);
    // Cleared before the early returns, so that a reused cell does not keep the item row of the
    // pot it showed before.
    PotItemCfg = nullptr;
    if (!PotCfg) {
        LogError("PotSellItem.OnScrollCellIndex: no pot row at position", idx);
        return Hide();
    }
    PotItemCfg = _cfg.get_item(PotCfg->pot_id());
    set_image_add_png(potIcon.get(), PotCfg->pic());
    set_text(potName.get(), PotItemCfg ? PotItemCfg->name() : std::string());
    set_text(coinNum.get(), std::to_string(PotCfg->price()));

    const CulturePotPutInfo* family = GameData::Player ? GameData::Player->GetPotPutInfo(PotCfg->pot_id()) : nullptr;
    if (!family) {
        LogError("PotSellItem.OnScrollCellIndex: pot", PotCfg->pot_id(), "lies in no placement family; its cell is hidden");
        return Hide();
    }
    const bool canPlace = family->CurPutNum < family->MaxPutNum;
    // A limit of 0 hides the cell; with a limit of 3, two placed pots leave it open to taps, and a
    // third shades it and turns its touch off.
    if (family->MaxPutNum == 0) return Hide();
    // An earlier fill may have hidden this cell, so it has to be switched on again.
    if (sceneObject) sceneObject->SetActive(true);
    if (frame) frame->touchEnabled = canPlace;
    if (mask) mask->SetActive(!canPlace);
    if (conditionLabel) {
        conditionLabel->SetReach(canPlace);
        conditionLabel->SetLabel(family->NumString());
    }
    const PotSellDialog* shop = PotSellDialog::Ins;
    // With nothing chosen selIdx is empty and equals no idx, so no mark shows.
    if (choose) choose->SetActive(shop && shop->selIdx == idx);
}

void PotSellItem::OnItemClick() {
    if (PotSellDialog::Ins) PotSellDialog::Ins->OnSelectPot(idx);
}

LAYER_REGISTER_CLASS(PotSellItem);

LAYER_MODULE("system/Potting/PotSellItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
