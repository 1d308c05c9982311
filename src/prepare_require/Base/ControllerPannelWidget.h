// A filter panel base with four land toggles and a button that turns all
// four on; every change calls ControllerPannelRefresh.
#pragma once

#include "prepare_require/Base/ToggleBtn.h"

namespace layer {

class ControllerPannelWidgetBase : public Object {
    LAYER_CLASS(ControllerPannelWidgetBase)
public:
    Tavu::Ref<Tavu::UIEventListener> Allbtn;
    ToggleBtn* toggleFruit = nullptr;
    ToggleBtn* toggleFlower = nullptr;
    ToggleBtn* toggleGrass = nullptr;
    ToggleBtn* toggleMushroom = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Hook.
    virtual void ControllerPannelRefresh() {}
};

}  // namespace layer
