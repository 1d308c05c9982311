// A countdown block: two labels with the time left, the elapsed share as a
// bar and a second bar with a pending speed-up added, and a speed-up button.
// Bound from its screen's layout (the speed-up dialog, the focus view).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class TimerWidget : public Object {
    LAYER_CLASS(TimerWidget)
public:
    Tavu::Ref<Tavu::UI::UIText> preTimerLabel;
    Tavu::Ref<Tavu::UI::UIText> aftTimerLabel;
    Tavu::Ref<Tavu::UI::UIProgress> timerProgress;
    Tavu::Ref<Tavu::UI::UIProgress> timerProgressAdd;
    Tavu::Ref<Tavu::UIEventListener> accBtn;
    // What the speed-up button runs; none until set.
    std::function<void()> accAction;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void TimerWidgetInit(std::function<void()> action) { accAction = std::move(action); }
    // Both labels: "%d时%d分" with hours, else "%d分%d秒".
    void TimeLabelShow(std::int64_t seconds);
    // Shares 0..1; the second bar shows progress too when progressAdd is none.
    void TimeProgressShow(double progress, std::optional<double> progressAdd = std::nullopt);

private:
    void OnAcc();
};

}  // namespace layer
