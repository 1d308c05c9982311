// An attribute row: the attribute's colour on the frame, its name, the value
// and the increase ("+" and the gain). Bound from the elf growth dialogs.
#pragma once

#include <cstdint>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class PropertyWidget : public Object {
    LAYER_CLASS(PropertyWidget)
public:
    Tavu::Ref<Tavu::UI::UIImage> frameImg;
    Tavu::Ref<Tavu::UI::UIText> proLabel;
    Tavu::Ref<Tavu::UI::UIText> curProNum;
    Tavu::Ref<Tavu::UI::UIText> upnum;
    // An attribute id of the game (Gather 1 ... Business 7); 0 until set.
    std::int64_t attribute = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void PropertyWidgetInit(std::int64_t attribute, std::int64_t curNum, std::int64_t upNum);
};

}  // namespace layer
