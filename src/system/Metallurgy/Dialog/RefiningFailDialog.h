// A failed research: the failure effects at the cauldron and the consolation
// item's icon rising from it. Opened by the refining panel; its close brings
// the window back.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class RefiningFailDialog : public ChainDialog {
    LAYER_CLASS(RefiningFailDialog)
public:
    static inline RefiningFailDialog* Ins = nullptr;
    static constexpr std::string_view kSound = "sounds/lianjin_lost.wav";

    Tavu::Ref<Tavu::UI::UIImage> img_icon;
    Tavu::Ref<Tavu::Transform> rt_position;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnAftClose() override;
};

}  // namespace layer
