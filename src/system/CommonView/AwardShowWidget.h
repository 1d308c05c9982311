// One award tile of the reward shelf (and of the entrust delivery): the
// picture of an item, formula or fairy, its type badge, its count and a glow.
#pragma once

#include <cstdint>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class AwardShowWidget : public Object {
    LAYER_CLASS(AwardShowWidget)
public:
    static constexpr std::string_view kTipFolder = "sprite/common/common/tip/";
    static constexpr std::string_view kDuangState = "duangduang";

    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIImage> elf_icon;
    Tavu::Ref<Tavu::UI::UIText> number;
    Tavu::Ref<Tavu::UI::UIImage> light;
    Tavu::Ref<Tavu::UI::UIImage> itemTip;
    Tavu::Ref<Tavu::UI::UIImage> elfTip;
    Tavu::Ref<Tavu::Animator> ani_root;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    void AwardShowWidgetInit(std::int32_t id, std::int64_t num, bool lightOn);
    void AwardShowWidgetLightOn(bool lightOn);
    // Plays the bounce from its start; its length in seconds.
    double PlayDuangAni();
};

}  // namespace layer
