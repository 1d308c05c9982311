// The formula selection dialog: every known formula in a grid, the
// highlighted one's recipe in use below, and the known count against the
// formula table. Confirming another formula asks the server to select it; the
// reply closes the dialog. Opened by the alchemy panel's formula button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace cfg_gen {
class item_row;
}

namespace layer {

class FormulaDetail;

// One material of a recipe: its icon and either held/required counts with a
// requirement mark, or the required count alone.
class FormulaMatReqItem : public Object {
    LAYER_CLASS(FormulaMatReqItem)
public:
    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIText> num;
    Tavu::Ref<Tavu::UI::UIImage> meetReq;
    std::string PathReqSuc = "sprite/common/common/tip/tip_reach.png";
    std::string PathReqFail = "sprite/common/common/tip/tip_unreach.png";

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Without a row the cell hides; isFormula not given counts as true.
    void FormulaMatItemInit(const cfg_gen::item_row* row, std::int64_t required, std::optional<bool> isFormula);
};

class FormulaSelectDialog : public ChainDialog {
    LAYER_CLASS(FormulaSelectDialog)
public:
    static inline FormulaSelectDialog* Ins = nullptr;

    Tavu::Ref<Tavu::ScrollList> scroll;
    Tavu::Ref<Tavu::UIEventListener> confirmBtn;
    Tavu::Ref<Tavu::UIEventListener> closeBtn;
    Tavu::Ref<Tavu::UI::UIText> text_have;
    Tavu::Ref<Tavu::UI::UIText> text_total;
    FormulaDetail* script_detail = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnAftOpen() override;

    // Highlights the formula at that position (from 1) of the known list.
    void OnFormulaItemSelect(int position);
    void OnConfirmBtn();
    void OnCloseBtn();

private:
    // The formula id at the highlighted position; none outside the list.
    [[nodiscard]] std::optional<std::int32_t> HighlightedId() const;
};

}  // namespace layer
