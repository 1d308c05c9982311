// The black curtain: covers the screen, waits for a delay, fades out over a
// fade time, closes itself when a quit time has run out after the delay,
// and then runs an optional action once.
#pragma once

#include <functional>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class BlackCurtainLoadingView : public UIDialog {
    LAYER_CLASS(BlackCurtainLoadingView)
public:
    static inline BlackCurtainLoadingView* Ins = nullptr;
    static constexpr double DEFAULT_TIME = 1;

    // UIManager::Ins->OpenDialog<BlackCurtainLoadingView>(ViewArgs::Of(Args{delay, fade, quit, action})).
    struct Args {
        double delayTime = 0;
        std::optional<double> fadeTime;   // none: DEFAULT_TIME
        std::optional<double> quitTime;   // none: DEFAULT_TIME
        std::function<void()> closeAction;
    };

    Tavu::Ref<Tavu::UI::UIImage> img_curtain;
    double delayTime = 0;
    double fadeTime = DEFAULT_TIME;
    double fadeTimer = DEFAULT_TIME;
    double quitTimer = DEFAULT_TIME;
    std::function<void()> closeAction;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnUpdateView(double dt) override;
    void OnAftClose() override;

private:
    bool closeAsked_ = false;
};

}  // namespace layer
