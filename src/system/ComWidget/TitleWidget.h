// A title bar of a layout: one text its screen sets.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class TitleWidget : public Object {
    LAYER_CLASS(TitleWidget)
public:
    Tavu::Ref<Tavu::UI::UIText> titleLabel;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
};

}  // namespace layer
