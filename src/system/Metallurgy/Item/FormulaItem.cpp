/*
 * Fills the formula widgets from a record that is handed in or looked up. FormulaShowInit does the
 * shared part, and the two derived widgets call it first, then add the material check or the
 * proficiency band and stars. Grid cells start from OnScrollCellIndex, which turns a list position
 * into a formula id through the controller and then into a record through the player's data. A tap
 * travels the other way, handing the position to the selection dialog.
 */
#include "system/Metallurgy/Item/FormulaItem.h"

#include "cfg_msg/formula.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

void SetShown(const Tavu::Ref<Tavu::GameObject>& node, bool shown) {
    if (Tavu::GameObject* g = node.get()) g->SetActive(shown);
}
// Switches only the component; its object stays active, unlike with SetShown.
template <typename C>
void SetEnabled(const Tavu::Ref<C>& element, bool on) {
    if (C* e = element.get()) e->enabled = on;
}

// Whether the player holds every material of the recipe in use (a formula
// without one lacks nothing, as the alchemy controller reads it).
bool MeetsRequirement(const FormulaInfo& formula) {
    const FormulaInfo::Refining* inUse = formula.UseRefining();
    // Without a recipe in use the answer is true even when there is no player; with a recipe but
    // no player it is false, as nothing can be counted.
    if (!inUse || !GameData::Player) return inUse == nullptr;
    for (const auto& [itemId, required] : inUse->materials)
        if (GameData::Player->GetGoodsNum(itemId) < required) return false;
    return true;
}

}  // namespace

void FormulaBaseShow::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("IDLabel", IDLabel);
    b.Element("itemIcon", itemIcon);
    b.Element("formulaName", formulaName);
    b.Node("rt_mark", rt_mark);
    b.Value("PathReqSuc", PathReqSuc);
    b.Value("PathReqFail", PathReqFail);
}

// The recipe affects only the perfect mark; number, icon and name come from the formula's
// configuration. A formula without configuration is treated like no formula.
void FormulaBaseShow::FormulaShowInit(const FormulaInfo* formula, const FormulaInfo::Refining* recipe) {
    const bool given = formula && formula->cfg;
    // Set on every fill, so a widget that was emptied before becomes visible again with its next
    // formula.
    SetEnabled(IDLabel, given);
    SetEnabled(itemIcon, given);
    SetEnabled(formulaName, given);
    if (!given) {
        SetShown(rt_mark, false);
        LogError("formulaInfo is nil");
        return;
    }
    // May still be null when the formula has no recipe in use; the mark is then hidden.
    const FormulaInfo::Refining* shown = recipe ? recipe : formula->UseRefining();
    set_text(IDLabel.get(), "NO." + std::to_string(formula->cfg->sort()));
    set_image_add_png(itemIcon.get(), formula->cfg->icon());
    set_text(formulaName.get(), formula->cfg->name());
    SetShown(rt_mark, shown && shown->stage == Enum::RefiningStage::RsPerfect);
}

void FormulaItem::DeclareOutlets(Tavu::OutletBinder& b) {
    FormulaBaseShow::DeclareOutlets(b);
    b.Element("meetReq", meetReq);
    b.Node("chooseMask", chooseMask);
    b.Element("frameBtn", frameBtn);
}

void FormulaItem::Awake() {
    FormulaBaseShow::Awake();
    if (frameBtn) frameBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnFrameBtn(); }));
}

void FormulaItem::FormulaItemInit(const FormulaInfo* formula) {
    FormulaShowInit(formula);
    // The shared part has already hidden its elements and made the record, so only the parts added
    // here remain to be hidden.
    if (!formula || !formula->cfg) {
        SetShown(chooseMask, false);
        if (meetReq) meetReq->gameObject()->SetActive(false);
        return;
    }
    if (meetReq) {
        meetReq->gameObject()->SetActive(true);
        set_image_add_png(meetReq.get(), MeetsRequirement(*formula) ? PathReqSuc : PathReqFail);
    }
}

// The index is the same 1-based position as idx; without a controller no cell is highlighted.
void FormulaItem::FormulaItemRefreshSelect(int index) {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    SetShown(chooseMask, ctrl && ctrl->SelectedFormulaIdx == index);
}

void FormulaItem::OnScrollCellIndex() {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    const FormulaInfo* formula = nullptr;
    // Positions start at 1 while the vector starts at 0. With 20 formulas, idx 1 reads element 0
    // and idx 20 reads element 19; 0 and 21 are refused.
    if (!ctrl || !ctrl->Formulas || idx < 1 || idx > static_cast<int>(ctrl->Formulas->size())) {
        LogError("FormulaItem.OnScrollCellIndex: no known formula at position", idx);
    } else if (GameData::Player) {
        const std::int32_t id = (*ctrl->Formulas)[static_cast<std::size_t>(idx - 1)];
        auto found = GameData::Player->FormulaDic.find(id);
        if (found != GameData::Player->FormulaDic.end()) formula = found->second.get();
        if (!formula) LogError("FormulaItem.OnScrollCellIndex: the player no longer knows formula", id);
    }
    // Called even when the lookup failed, since a null formula empties the cell and removes what
    // it showed before.
    FormulaItemInit(formula);
    // Filling a valid card does not touch the highlight, so a cell moved to another position needs
    // this call to drop or gain it.
    FormulaItemRefreshSelect(idx);
}

// A card outside the selection dialog (the study popup's) takes no click.
void FormulaItem::OnFrameBtn() {
    FormulaSelectDialog* dialog = FormulaSelectDialog::Ins;
    if (!dialog || dialog->ViewState != BaseView::Show) return;
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/choose.mp3", 1, false, true);
    // The dialog gets the 1-based position, not the formula id.
    dialog->OnFormulaItemSelect(idx);
}

void FormulaShowWithProQua::DeclareOutlets(Tavu::OutletBinder& b) {
    FormulaBaseShow::DeclareOutlets(b);
    b.Element("proficiencyName", proficiencyName);
    b.Element("proficiencyProgress", proficiencyProgress);
    b.Node("starPa", starPa);
}

void FormulaShowWithProQua::Awake() {
    FormulaBaseShow::Awake();
    stars.clear();
    // A missing star still gets an empty reference, so the index in stars keeps matching the
    // quality it stands for.
    for (Tavu::GameObject* star : VeltaraTool::GetStarArr(starPa.get()))
        stars.push_back(star ? star->SelfRef() : Tavu::Ref<Tavu::GameObject>());
}

void FormulaShowWithProQua::FormulaShowWithProQuaInit(const FormulaInfo* formula, const FormulaInfo::Refining* recipe) {
    FormulaShowInit(formula, recipe);
    const bool given = formula && formula->cfg;
    SetEnabled(proficiencyName, given);
    if (proficiencyProgress) proficiencyProgress->gameObject()->SetActive(given);
    if (!given) return;
    // The band is worked out from the formula alone, so it does not change with the recipe passed
    // in.
    const VeltaraTool::ProficiencyProgress band = VeltaraTool::MetProficiencyLvAndProgress(*formula);
    set_text(proficiencyName.get(), band.name.value_or(""));
    if (proficiencyProgress) proficiencyProgress->value = band.progress.value_or(0);
    // Star i stands for quality i + 1: with highest at 3, indexes 0 to 2 are lit and the rest are
    // switched off, and with 0 none is lit.
    for (std::size_t i = 0; i < stars.size(); ++i)
        SetShown(stars[i], static_cast<std::int64_t>(i + 1) <= formula->highest);
}

LAYER_REGISTER_CLASS(FormulaBaseShow);
LAYER_REGISTER_CLASS(FormulaItem);
LAYER_REGISTER_CLASS(FormulaShowWithProQua);

LAYER_MODULE("system/Metallurgy/Item/FormulaItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
