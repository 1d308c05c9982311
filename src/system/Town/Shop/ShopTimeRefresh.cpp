/*
 * Runs a countdown label on a one-second schedule that is added after opening and removed at close
 * or destruction. A derived shop sets NextTime; each tick turns it into a clock text and clears it
 * at zero, after which ticks pass without effect until a new time is set.
 */
#include "system/Town/Shop/ShopTimeRefresh.h"

#include <algorithm>

#include "prepare_require/ModuleLoader.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {
ScheduleUtil::Callback Tick(ShopTimeRefresh* s) { return ScheduleUtil::Callback::Bind<&ShopTimeRefresh::OnUpdate>(s); }
}  // namespace

void ShopTimeRefresh::DeclareOutlets(Tavu::OutletBinder& b) {
    ShopBase::DeclareOutlets(b);
    b.Element("text_next_time", text_next_time);
}

void ShopTimeRefresh::OnAftOpen() {
    ShopBase::OnAftOpen();
    Countdown(true);
}

void ShopTimeRefresh::OnPreClose() {
    ShopBase::OnPreClose();
    Countdown(false);
}

void ShopTimeRefresh::OnDestroy() {
    ShopBase::OnDestroy();
    Countdown(false);
}

// ticking_ turns repeated calls into no-ops, so OnPreClose and OnDestroy can both stop the
// countdown. It changes only once a schedule was there to take the call.
void ShopTimeRefresh::Countdown(bool on) {
    if (on == ticking_) return;
    ScheduleUtil* schedule = ScheduleUtil::Default();
    if (!schedule) return;
    if (on)
        schedule->AddSchedule(Tick(this), 1);
    else
        schedule->RemoveScheduleDelay(Tick(this));
    ticking_ = on;
}

void ShopTimeRefresh::OnUpdate(double) { RefreshTime(); }

void ShopTimeRefresh::RefreshTime() {
    if (!NextTime) return;
    const std::int64_t left = TimeUtil::SecondsUntil(*NextTime, "ShopTimeRefresh.RefreshTime");
    // A time already past reads as zero, never as a negative clock.
    set_text(text_next_time.get(), qz::FormatSecondsTo24HourClock(std::max<std::int64_t>(left, 0)));
    // Cleared after the write, so 00:00:00 stays on the label.
    if (left <= 0) NextTime.reset();
}

LAYER_MODULE("system/Town/Shop/ShopTimeRefresh", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
