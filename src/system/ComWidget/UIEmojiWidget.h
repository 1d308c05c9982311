// An emote bubble that follows a scene object: every frame it moves to the
// interface point over that object. Bound from a layout (the groove focus
// view, the gathering window), never opened as a view; its screen hides it.
#pragma once

#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/BaseView.h"

namespace layer {

class UIEmojiWidget : public BaseView {
    LAYER_CLASS(UIEmojiWidget)
public:
    Tavu::Ref<Tavu::UI::UIImage> eIcon;
    // The scene object followed; none when it follows nothing or it is gone.
    Tavu::Ref<Tavu::Transform> followSceneTran;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    using BaseView::RefreshView;
    // Follows that object and shows the icon.
    void RefreshView(Tavu::Transform* follow, std::string_view iconPath);
    // The picture by path, at the picture's own size.
    void SetEIcon(std::string_view path);
    void OnUpdateView(double dt) override;
    // Stops following.
    void OnHideView(const ViewArgs& args) override;
    void OnHideView() { OnHideView(ViewArgs{}); }
};

}  // namespace layer
