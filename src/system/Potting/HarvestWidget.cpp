/*
 * Builds the picture of a harvested crop from its prefab: Create instantiates it under a parent,
 * finds the widget bound to the new object and hands that the picture and its place.
 */
#include "system/Potting/HarvestWidget.h"

#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"

namespace layer {

HarvestWidget* HarvestWidget::Create(const std::string& picture, Tavu::Transform* parent, const Tavu::Vector3& uiPos) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefab, parent);
    auto* widget = Tavu::BoundOn<HarvestWidget>(g);
    if (!widget) {
        // An object without a bound widget is destroyed, so a failed Create leaves nothing under
        // the parent.
        if (g) Tavu::QZ::Destroy(g);
        return nullptr;
    }
    widget->HarvestWidgetShow(picture, uiPos);
    return widget;
}

void HarvestWidget::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("icon", icon); }

void HarvestWidget::HarvestWidgetShow(const std::string& picture, const Tavu::Vector3& uiPos) {
    // The picture itself, not a path through the loader.
    if (icon) icon->sprite = picture;
    transform->localPosition = uiPos;
}

LAYER_REGISTER_CLASS(HarvestWidget);

}  // namespace layer
