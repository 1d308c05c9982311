/*
 * Lets the player highlight a known formula and ask for it to be selected, and fills the cells
 * that show a recipe's materials. The highlight lives in MetallurgyController as a position
 * counted from 1, not in the dialog. Opening sets it from the player's current formula, a tap on a
 * cell moves it, and confirming turns it back into an id through HighlightedId. Nothing here
 * changes the player's own selection; that is left to the request sent on confirm.
 */
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"

#include <algorithm>

#include "cfg_msg/item.pb.h"
#include "client/alchemy.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Item/FormulaDetail.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void FormulaMatReqItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("icon", icon);
    b.Element("num", num);
    b.Element("meetReq", meetReq);
    b.Value("PathReqSuc", PathReqSuc);
    b.Value("PathReqFail", PathReqFail);
}

// A cell hidden for want of a row is shown again by the next call that has one, so cells can be
// reused for recipes of different lengths.
void FormulaMatReqItem::FormulaMatItemInit(const cfg_gen::item_row* row, std::int64_t required,
                                           std::optional<bool> isFormula) {
    if (!sceneObject) return;
    if (!row) {
        sceneObject->SetActive(false);
        return;
    }
    sceneObject->SetActive(true);
    set_image_add_png(icon.get(), row->icon());
    // Only an explicit false asks for the count alone.
    const bool withHeld = isFormula != false;
    if (meetReq) meetReq->gameObject()->SetActive(withHeld);
    if (!withHeld) {
        set_text(num.get(), std::to_string(required));
        return;
    }
    const std::int64_t held = GameData::Player ? GameData::Player->GetGoodsNum(row->id()) : 0;
    // Holding 3 of 5 required shows "3/5" with the fail mark; 5 of 5 already counts as met.
    // Without player data the held count is 0.
    set_text(num.get(), MessageController::FillText("%s/%s", {held, required}));
    set_image_add_png(meetReq.get(), held >= required ? PathReqSuc : PathReqFail);
}

void FormulaSelectDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("scroll", scroll);
    b.Element("confirmBtn", confirmBtn);
    b.Element("closeBtn", closeBtn);
    b.Element("text_have", text_have);
    b.Element("text_total", text_total);
    b.Script("script_detail", script_detail);
}

// Checks the stored position against the present list, so one left over from a longer list gives
// none instead of reading past the end. In a list of four, position 4 reads element 3 and position
// 5 gives none.
std::optional<std::int32_t> FormulaSelectDialog::HighlightedId() const {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl || !ctrl->Formulas || !ctrl->SelectedFormulaIdx) return std::nullopt;
    const int p = *ctrl->SelectedFormulaIdx;
    if (p < 1 || p > static_cast<int>(ctrl->Formulas->size())) return std::nullopt;
    return (*ctrl->Formulas)[static_cast<std::size_t>(p - 1)];
}

void FormulaSelectDialog::OnPreOpen() {
    MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl || !ctrl->Formulas) {
        LogError("FormulaSelectDialog.OnPreOpen: no alchemy controller with known formulas");
    } else {
        // Starting from the player's formula drops a highlight that was moved but not confirmed
        // last time. A formula found at element 2 becomes position 3; one missing from the list
        // clears the highlight.
        const std::int32_t selected = GameData::Player ? GameData::Player->AlchemyFormulaID : 0;
        auto at = std::find(ctrl->Formulas->begin(), ctrl->Formulas->end(), selected);
        if (at != ctrl->Formulas->end())
            ctrl->SelectedFormulaIdx = static_cast<int>(at - ctrl->Formulas->begin()) + 1;
        else
            ctrl->SelectedFormulaIdx.reset();
    }
    if (scroll) scroll->SetListItemCount(ctrl ? static_cast<int>(ctrl->FormulaCount()) : 0);
    if (closeBtn) closeBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnCloseBtn(); }));
    if (confirmBtn) confirmBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnConfirmBtn(); }));
}

void FormulaSelectDialog::OnAftOpen() {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    // Goes through the tap handler to fill the detail. The previous and new positions are then the
    // same, so the same cell is refreshed twice.
    if (ctrl && ctrl->SelectedFormulaIdx) OnFormulaItemSelect(*ctrl->SelectedFormulaIdx);
    else if (script_detail) script_detail->Refresh(nullptr);
    set_text(text_have.get(), std::to_string(ctrl ? ctrl->FormulaCount() : 0));
    set_text(text_total.get(), "/" + std::to_string(_cfg.count_of_formula()));
}

void FormulaSelectDialog::OnFormulaItemSelect(int position) {
    MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl) {
        LogError("FormulaSelectDialog.OnFormulaItemSelect: no alchemy controller");
        return;
    }
    // Kept before the overwrite, because the cell that loses the highlight has to be redrawn as
    // well as the one that gains it.
    const std::optional<int> previous = ctrl->SelectedFormulaIdx;
    ctrl->SelectedFormulaIdx = position;
    const FormulaInfo* formula = nullptr;
    // HighlightedId reads the position stored just above, so that assignment has to come first.
    if (std::optional<std::int32_t> id = HighlightedId(); id && GameData::Player) {
        auto found = GameData::Player->FormulaDic.find(*id);
        if (found != GameData::Player->FormulaDic.end()) formula = found->second.get();
        if (!formula) LogError("FormulaSelectDialog.OnFormulaItemSelect: the player no longer knows formula", *id);
    } else {
        LogError("FormulaSelectDialog.OnFormulaItemSelect: no known formula at position", position);
    }
    // Runs with null too when the lookup failed, so the recipe of the earlier highlight is not
    // passed on again.
    if (script_detail) script_detail->Refresh(formula);
    if (!scroll) return;
    // The scroll list counts from 0: moving from position 2 to 5 refreshes items 1 and 4.
    if (previous) scroll->RefreshItemByItemIndex(*previous - 1);
    scroll->RefreshItemByItemIndex(position - 1);
}

void FormulaSelectDialog::OnConfirmBtn() {
    const std::optional<std::int32_t> id = HighlightedId();
    const std::int32_t selected = GameData::Player ? GameData::Player->AlchemyFormulaID : 0;
    // With no highlight, or with the formula already in use, there is nothing to ask the server,
    // so the dialog closes directly.
    if (id && *id != selected) {
        // The reply closes the dialog.
        Veltara::C2G_AlchemySelectFormula request;
        request.set_selectedformulaid(*id);
        MessageMgr::Send(Enum::Opcode::C2G_AlchemySelectFormula, request);
        return;
    }
    OnCloseBtn();
}

void FormulaSelectDialog::OnCloseBtn() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<FormulaSelectDialog>();
}

LAYER_REGISTER_CLASS(FormulaMatReqItem);
LAYER_REGISTER_CLASS(FormulaSelectDialog);

LAYER_MODULE("system/Metallurgy/Dialog/FormulaSelectDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
