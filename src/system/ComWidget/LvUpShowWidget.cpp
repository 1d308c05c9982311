/*
 * Plays out a one-shot effect: Awake reads the clip's length and schedules a single RemoveSelf
 * after it, which destroys the scene object.
 */
#include "system/ComWidget/LvUpShowWidget.h"

#include "host/Tavu/QZ.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

void LvUpShowWidget::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("ani", ani); }

void LvUpShowWidget::Awake() {
    const double length = Tavu::QZ::GetAniClipLength(ani.get(), kClip);
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&LvUpShowWidget::RemoveSelf>(this), length);
}

void LvUpShowWidget::RemoveSelf() {
    if (sceneObject) Tavu::QZ::Destroy(sceneObject);
}

void LvUpShowWidget::OnDestroy() {
    // The scene object may go before the clip ends, and the pending callback still names this
    // widget.
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
}

LAYER_REGISTER_CLASS(LvUpShowWidget);

}  // namespace layer
