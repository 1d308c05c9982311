/*
 * Holds an icon over a scene object. RefreshView stores the target and sets the picture,
 * OnUpdateView converts the target's position at each update, and OnHideView drops the target.
 */
#include "system/ComWidget/UIEmojiWidget.h"

#include "host/Tavu/QZ.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void UIEmojiWidget::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("eIcon", eIcon); }

void UIEmojiWidget::RefreshView(Tavu::Transform* follow, std::string_view iconPath) {
    followSceneTran = follow && follow->gameObject() ? follow->gameObject()->TransformRef() : nullptr;
    SetEIcon(iconPath);
}

void UIEmojiWidget::SetEIcon(std::string_view path) {
    set_image_add_png(eIcon.get(), path);
    // Comes after the picture is set, since the native size is that of the current picture.
    Tavu::QZ::SetNativeSize(eIcon.get());
}

void UIEmojiWidget::OnUpdateView(double) {
    // With no target the bubble keeps its last position.
    if (!followSceneTran || !transform) return;
    transform->localPosition = Tavu::QZ::SwitchPosFromSceneToUI(followSceneTran->position());
}

void UIEmojiWidget::OnHideView(const ViewArgs&) { followSceneTran = nullptr; }

LAYER_REGISTER_CLASS(UIEmojiWidget);

}  // namespace layer
