/*
 * Keeps a bounded count that taps and held buttons change. Clicks, the per-frame repeat and the
 * initial setup all end in Refresh, which asks the veto, clamps the value, updates the buttons and
 * the label, and reports the change. LongTouch links the touch events to the frame update: a long
 * touch sets its direction, and a release or a reached bound clears it.
 */
#include "system/ComWidget/NumSelectWidget.h"

#include <string>

#include "host/Tavu/Binders.h"
#include "host/Veltara/SoundManager.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/qz.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// Adding and removing both use this, so they name the same method and widget.
ScheduleUtil::Callback UpdateOf(NumSelectWidget* w) {
    return ScheduleUtil::Callback::Bind<&NumSelectWidget::NumSelectWidgetUpdate>(w);
}
}  // namespace

void NumSelectWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("add", add);
    b.Element("minus", minus);
    b.Element("NumLabel", NumLabel);
}

void NumSelectWidget::Awake() {
    if (add) {
        add->OnClick([this](Tavu::UIEventListener*) { OnAddBtn(); });
        add->OnLongTouch([this](Tavu::UIEventListener*) {
            LongTouch = 1;
            return true;  // the repeat is this press's action: no click on release
        });
        add->OnRelease([this](Tavu::UIEventListener*) { LongTouch = 0; });
    }
    if (minus) {
        minus->OnClick([this](Tavu::UIEventListener*) { OnMinusBtn(); });
        minus->OnLongTouch([this](Tavu::UIEventListener*) {
            LongTouch = -1;
            return true;  // the repeat is this press's action: no click on release
        });
        minus->OnRelease([this](Tavu::UIEventListener*) { LongTouch = 0; });
    }
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
        schedule->RemoveScheduleDelay(UpdateOf(this));
        schedule->AddSchedule(UpdateOf(this));
    }
}

void NumSelectWidget::OnDestroy() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(UpdateOf(this));
}

NumSelectWidget& NumSelectWidget::NumSelectInit(std::int64_t init, ChangeCallback onChange, std::optional<std::int64_t> highest,
                                                std::optional<std::int64_t> lowest, std::optional<std::int64_t> stepBy) {
    CurNum = init;
    OnValueChange = std::move(onChange);
    maxValue = highest;
    minValue = lowest.value_or(0);
    step = stepBy.value_or(1);
    // A step of 0 brings init within the bounds and fills the label at once. An init of 12 with a
    // maximum of 10 becomes 10 and reports a change of -2.
    Refresh(0);
    return *this;
}

NumSelectWidget& NumSelectWidget::CheckChange(Veto veto) {
    OnCheckChange = std::move(veto);
    return *this;
}

void NumSelectWidget::OnAddBtn() { Refresh(step); }
void NumSelectWidget::OnMinusBtn() { Refresh(-step); }

void NumSelectWidget::Refresh(std::int64_t requested) {
    // No count is set before NumSelectInit, so earlier taps and frames change nothing.
    if (!CurNum) return;
    // The veto sees the signed step as requested, before any clamping.
    if (OnCheckChange && OnCheckChange(requested)) return;
    const std::int64_t old = *CurNum;
    std::int64_t value = old + requested;
    // Both buttons are enabled first and the bounds below disable them again, so a step away from
    // a bound revives the button that was off.
    if (add) add->touchEnabled = true;
    if (minus) minus->touchEnabled = true;
    if (maxValue && value >= *maxValue) {
        if (add) add->touchEnabled = false;
        LongTouch = 0;
        value = *maxValue;
    }
    // The lower bound is applied last, so it wins over a smaller maximum. When both bounds are
    // equal, both buttons end up disabled.
    if (value <= minValue) {
        if (minus) minus->touchEnabled = false;
        LongTouch = 0;
        value = minValue;
    }
    CurNum = value;
    set_text(NumLabel.get(), std::to_string(value));
    // The reported change is the one made, not the one asked for: from 9 with a step of 3 and a
    // maximum of 10, it is 1.
    if (OnValueChange) OnValueChange(value - old, value);
}

// The frame that reaches a bound ends the repeat, so it plays no coin sound.
void NumSelectWidget::NumSelectWidgetUpdate() {
    if (LongTouch == 1)
        OnAddBtn();
    else if (LongTouch == -1)
        OnMinusBtn();
    else
        return;
    if (LongTouch != 0) Veltara::SoundManager::Instance().PlayAudioEffect("sounds/coin.mp3", qz::FloatRandom(0.3, 1.0));
}

LAYER_REGISTER_CLASS(NumSelectWidget);

}  // namespace layer
