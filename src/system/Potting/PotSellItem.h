// A cell of the pot shop's grid: the pot's picture, name and price, its
// family's placed count against its limit, and the chosen mark. A pot whose
// family is at its limit is shaded and cannot be chosen; a family not yet
// allowed any pot hides its cells.
#pragma once

#include "host/Tavu/UI/NumConWidget2.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"

namespace cfg_gen {
class pot_row;
class item_row;
}  // namespace cfg_gen

namespace layer {

class PotSellItem : public UIItem {
    LAYER_CLASS(PotSellItem)
public:
    Tavu::Ref<Tavu::UI::UIImage> potIcon;
    Tavu::Ref<Tavu::UI::UIText> potName, coinNum;
    Tavu::Ref<Tavu::NumConWidget2> conditionLabel;
    Tavu::Ref<Tavu::UIEventListener> frame;
    Tavu::Ref<Tavu::GameObject> choose, mask;

    const cfg_gen::pot_row* PotCfg = nullptr;
    const cfg_gen::item_row* PotItemCfg = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnScrollCellIndex() override;
    void OnItemClick();

private:
    void Hide();
};

}  // namespace layer
