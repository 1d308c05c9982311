// The price panel of one draw activity: the single and ten-draw buttons with
// the cost of each. The draw window opens and closes it; it only shows or
// hides its own object.
#pragma once

#include <cstdint>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/AniView.h"

namespace layer {

class DrawActivityView : public AniView {
    LAYER_CLASS(DrawActivityView)
public:
    Tavu::Ref<Tavu::UIEventListener> btn_onedraw, btn_tendraw;
    Tavu::Ref<Tavu::UI::UIImage> img_drawOne, img_drawTen;
    Tavu::Ref<Tavu::UI::UIText> text_drawOneNum, text_drawTenNum;
    std::int32_t activityId = 0;

    // The name of the game setting that holds an activity's two prices.
    [[nodiscard]] static std::string CostSettingName(std::int32_t activityId);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void OpenCloseMannerOwn(bool isOpen, const MannerArgs& manner) override;

    void SendDraw(std::int32_t luckDrawType) const;

private:
    bool handlersAttached_ = false;
};

}  // namespace layer
