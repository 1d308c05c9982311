// The small picture of a harvested crop that flies to the bag.
#pragma once

#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class HarvestWidget : public ScriptBehaviourBase {
    LAYER_CLASS(HarvestWidget)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/xiangting/item/harvestWidget";
    Tavu::Ref<Tavu::UI::UIImage> icon;

    static HarvestWidget* Create(const std::string& picture, Tavu::Transform* parent, const Tavu::Vector3& uiPos);
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void HarvestWidgetShow(const std::string& picture, const Tavu::Vector3& uiPos);
};

}  // namespace layer
