// A decoration cell of the choice dialog: the decoration's icon, whether it
// stands in the area, is selected, is not held (locked) or is new.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"

namespace cfg_gen {
class item_row;
}

namespace layer {

class DecorateShowItem : public UIItem {
    LAYER_CLASS(DecorateShowItem)
public:
    enum State { InDecorate = 1, Normal = 2, NotHave = 4 };

    Tavu::Ref<Tavu::UI::UIImage> item_icon;
    Tavu::Ref<Tavu::GameObject> inSceneFlag;
    Tavu::Ref<Tavu::GameObject> selectFlag;
    Tavu::Ref<Tavu::GameObject> lockFlag;
    Tavu::Ref<Tavu::UI::UIImage> iconInLock;
    Tavu::Ref<Tavu::UIEventListener> clicker;
    Tavu::Ref<Tavu::GameObject> tip;

    State state = NotHave;
    const cfg_gen::item_row* itemCfg = nullptr;
    bool isNew = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnScrollCellIndex() override;

private:
    void OnItemClick();
    std::int32_t decorateId_ = 0;
};

}  // namespace layer
