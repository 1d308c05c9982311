// A check button of a layout: its check mark and label, which its screen
// drives; waking it does nothing.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class CheckBtn : public Object {
    LAYER_CLASS(CheckBtn)
public:
    Tavu::Ref<Tavu::GameObject> Check;
    Tavu::Ref<Tavu::UI::UIText> text;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
};

}  // namespace layer
