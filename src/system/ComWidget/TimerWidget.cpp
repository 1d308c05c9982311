/*
 * Writes the state its owner pushes in: remaining seconds go to both labels as one text, and
 * shares go to the two bars through SetPercent. A press of the button runs whatever action is
 * stored at that moment.
 */
#include "system/ComWidget/TimerWidget.h"

#include <algorithm>
#include <cmath>

#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {
// A bar never takes a share outside 0..1, nor one that is no number.
void SetPercent(Tavu::UI::UIProgress* bar, double share) {
    // The finite test comes first because std::clamp lets NaN through. A share of 0/0 or an
    // infinity gives 0, while 1.3 gives 1.
    if (bar) bar->value = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
}
}  // namespace

void TimerWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("preTimerLabel", preTimerLabel);
    b.Element("aftTimerLabel", aftTimerLabel);
    b.Element("timerProgress", timerProgress);
    b.Element("timerProgressAdd", timerProgressAdd);
    b.Element("accBtn", accBtn);
}

void TimerWidget::Awake() {
    if (accBtn) accBtn->OnClick([this](Tavu::UIEventListener*) { OnAcc(); });
}

void TimerWidget::OnAcc() {
    // Calling an empty std::function throws, so a press before an action is set does nothing.
    if (accAction) accAction();
}

void TimerWidget::TimeLabelShow(std::int64_t seconds) {
    const std::string text = VeltaraTool::TimeFormatInZh(seconds);
    set_text(preTimerLabel.get(), text);
    set_text(aftTimerLabel.get(), text);
}

void TimerWidget::TimeProgressShow(double progress, std::optional<double> progressAdd) {
    SetPercent(timerProgress.get(), progress);
    // progressAdd is the full share, not the increment: 0.4 with 0.6 fills the second bar to 0.6.
    SetPercent(timerProgressAdd.get(), progressAdd.value_or(progress));
}

LAYER_REGISTER_CLASS(TimerWidget);

}  // namespace layer
