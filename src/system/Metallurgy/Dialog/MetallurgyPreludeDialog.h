// The prelude of an alchemy: the recipe's materials in the slots and the
// alchemist's figure while its clip plays; it closes itself when the clip
// ends and ignores taps. Opened by the cauldron's alchemy sequence, which
// reads aniLen to time its own clip.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class MetallurgyPreludeDialog : public ChainDialog {
    LAYER_CLASS(MetallurgyPreludeDialog)
public:
    static inline MetallurgyPreludeDialog* Ins = nullptr;
    static constexpr std::string_view kClip = "popup_ani";

    Tavu::Ref<Tavu::UI::UIImage> elfImg;
    Tavu::Ref<Tavu::Transform> goodsPa;
    Tavu::Ref<Tavu::Animator> ani;
    std::vector<Tavu::Ref<Tavu::UI::UIImage>> slotImages;  // "bg/item" of each slot, in child order
    double aniLen = 0;
    // What was selected for alchemy when it opened.
    std::int32_t formulaId = 0;
    std::uint32_t alchemistKey = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    // The player cannot close it.
    void OnBgClick() override {}

private:
    void CloseSelf();
};

}  // namespace layer
