#include "system/CommonView/BlackCurtainLoadingView.h"

#include <algorithm>
#include <cmath>

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

namespace {
// Frame times are summed in floating point; a timer this close to 0 has not
// run out yet.
constexpr double kEpsilon = 1e-9;
double Valid(std::optional<double> v, double fallback) { return v && std::isfinite(*v) ? *v : fallback; }
}  // namespace

void BlackCurtainLoadingView::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("img_curtain", img_curtain); }

void BlackCurtainLoadingView::OnShowView(const ViewArgs& args) {
    Args none;
    const Args* a = args.As<Args>();
    if (!a) a = &none;
    delayTime = std::isfinite(a->delayTime) ? a->delayTime : 0;
    fadeTime = Valid(a->fadeTime, DEFAULT_TIME);
    fadeTimer = fadeTime;
    quitTimer = Valid(a->quitTime, DEFAULT_TIME);
    closeAction = a->closeAction;
    closeAsked_ = false;
}

void BlackCurtainLoadingView::OnUpdateView(double dt) {
    if (ViewState != Show) return;
    delayTime -= dt;
    if (delayTime > -kEpsilon) return;
    // The fade and the quit time start the moment the delay ends: of the
    // frame that ends it, only the part past the delay counts. So the
    // curtain is opaque for the delay, fades over the fade time and closes
    // in the first frame after the quit time, whatever the frame length.
    const double run = std::min(dt, -delayTime);
    fadeTimer -= run;
    quitTimer -= run;
    if (quitTimer < -kEpsilon) {
        // Asked once: the close takes its animation's time, and the view
        // stays shown until the request has run.
        if (!closeAsked_ && UIManager::Ins) {
            closeAsked_ = true;
            UIManager::Ins->CloseDialog<BlackCurtainLoadingView>();
        }
        return;
    }
    if (!img_curtain) return;
    // A quit time longer than the fade keeps the curtain clear, never below 0.
    double alpha = fadeTime > 0 ? fadeTimer / fadeTime : 0;
    img_curtain->color.a = std::clamp(alpha, 0.0, 1.0);
}

void BlackCurtainLoadingView::OnAftClose() {
    if (!closeAction) return;
    auto action = std::move(closeAction);
    closeAction = nullptr;
    action();
}

LAYER_REGISTER_CLASS(BlackCurtainLoadingView);

LAYER_MODULE("system/CommonView/BlackCurtainLoadingView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
