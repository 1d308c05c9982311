// The formula widgets: FormulaBaseShow (number, icon, name, perfect mark),
// FormulaItem (a cell of the formula selection grid, also the card of the
// study popup) and FormulaShowWithProQua (adds proficiency band, its bar and
// the quality stars). Each fills itself from a formula record handed in; none
// keeps the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "system/ClientDataStruct/FormulaInfo.h"

namespace layer {

class FormulaBaseShow : public UIItem {
    LAYER_CLASS(FormulaBaseShow)
public:
    Tavu::Ref<Tavu::UI::UIText> IDLabel;
    Tavu::Ref<Tavu::UI::UIImage> itemIcon;
    Tavu::Ref<Tavu::UI::UIText> formulaName;
    Tavu::Ref<Tavu::GameObject> rt_mark;
    std::string PathReqSuc = "sprite/common/common/tip/tip_reach.png";
    std::string PathReqFail = "sprite/common/common/tip/tip_unreach.png";

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // The recipe shown is the one given, else the formula's recipe in use.
    void FormulaShowInit(const FormulaInfo* formula, const FormulaInfo::Refining* recipe = nullptr);
};

class FormulaItem : public FormulaBaseShow {
    LAYER_CLASS(FormulaItem)
public:
    Tavu::Ref<Tavu::UI::UIImage> meetReq;
    Tavu::Ref<Tavu::GameObject> chooseMask;
    Tavu::Ref<Tavu::UIEventListener> frameBtn;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnScrollCellIndex() override;
    // Fills the card for the formula's recipe in use; the highlight is left
    // as it is.
    void FormulaItemInit(const FormulaInfo* formula);
    void FormulaItemRefreshSelect(int index);

private:
    void OnFrameBtn();
};

class FormulaShowWithProQua : public FormulaBaseShow {
    LAYER_CLASS(FormulaShowWithProQua)
public:
    Tavu::Ref<Tavu::UI::UIText> proficiencyName;
    Tavu::Ref<Tavu::UI::UIProgress> proficiencyProgress;
    Tavu::Ref<Tavu::GameObject> starPa;
    std::vector<Tavu::Ref<Tavu::GameObject>> stars;  // the lit part of each star

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Stars follow the formula's best quality whatever recipe is shown.
    void FormulaShowWithProQuaInit(const FormulaInfo* formula, const FormulaInfo::Refining* recipe = nullptr);
};

}  // namespace layer
