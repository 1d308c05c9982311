// The products of an alchemy: 3, 4 or 5 products jump from the cauldron into
// the spots of the group of that size, with the success effect. Shown by the
// dialog sequence; its close brings the window and the cauldron button back.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class MetSuccessDialog : public ChainDialog {
    LAYER_CLASS(MetSuccessDialog)
public:
    static inline MetSuccessDialog* Ins = nullptr;
    static constexpr std::string_view kSound = "sounds/sfx_ig_se_craft_alchemy01.wav";
    static constexpr double kJumpPower = 2;
    static constexpr int kJumps = 1;
    static constexpr double kJumpSeconds = 0.8;

    Tavu::Ref<Tavu::Transform> rt_three, rt_four, rt_five, rt_fx;
    // The landing spots of the groups for 3, 4 and 5 products, in child order.
    std::vector<std::vector<Tavu::Ref<Tavu::Transform>>> spots;
    std::vector<std::int32_t> Products;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftClose() override;
};

}  // namespace layer
