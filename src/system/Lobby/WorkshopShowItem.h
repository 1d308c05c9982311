// An area cell of the decoration list: the area's picture and its new mark.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"

namespace cfg_gen {
class workshop_row;
}

namespace layer {

class WorkshopShowItem : public UIItem {
    LAYER_CLASS(WorkshopShowItem)
public:
    Tavu::Ref<Tavu::UIEventListener> btn;
    Tavu::Ref<Tavu::UI::UIImage> img;
    Tavu::Ref<Tavu::GameObject> tip;
    const cfg_gen::workshop_row* WorkShopCfg = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnScrollCellIndex() override;

private:
    void OnItemClick();
};

}  // namespace layer
