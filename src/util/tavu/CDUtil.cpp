/*
 * Stores a cool-down as the server time of its end and derives the remaining time from it on each
 * query. Queries go through Recompute, which may also move the end when the clock has jumped back.
 * Additions and subtractions of times saturate, so extreme values stay at the limit instead of
 * overflowing. The text helpers at the end are independent of the cool-downs and take seconds, not
 * milliseconds.
 */
#include "util/tavu/CDUtil.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "prepare_require/bind_log.h"
#include "prepare_require/math_extend.h"
#include "util/tavu/TimeUtil.h"

namespace layer {

namespace {
constexpr const char* kNoTotal = "ResetCD not supprot";
}

void CDItem::Recompute() {
    const std::int64_t now = TimeUtil::GetServerMilliSecond();
    cdLeftMilliSec = math::SatSub(finishedMilliTime, now);
    // With a total of 5000 and 8000 left, the end is moved to 5000 from now, so a clock that jumps
    // back cannot stretch the wait. Without a total there is nothing to compare and the end
    // stands.
    if (cdTotalMilliSec && cdLeftMilliSec > *cdTotalMilliSec) {
        // The server clock estimate moved back beyond the whole length.
        LogWarning("CDItem ServerMilliSecond Reset. ");
        ResetCD();
        cdLeftMilliSec = math::SatSub(finishedMilliTime, now);
    }
}

void CDItem::SetCurrentCDLeft(std::int64_t ms) { finishedMilliTime = math::SatSub(finishedMilliTime, ms); }

bool CDItem::IsCDFinished() {
    Recompute();
    return cdLeftMilliSec < 0;
}

std::int64_t CDItem::GetCDLeftMilliSec() {
    Recompute();
    return cdLeftMilliSec;
}

double CDItem::GetCdFinishPercent() {
    Recompute();
    if (!cdTotalMilliSec) {
        LogError(kNoTotal);
        return 0;
    }
    const std::int64_t total = *cdTotalMilliSec;
    // Catches a zero length before it becomes a divisor.
    if (total == 0 || cdLeftMilliSec < 0) return 1;
    // With a total of 10000 and 2500 left this gives 0.75.
    return math::clamp(double(total - cdLeftMilliSec) / double(total), 0, 1);
}

void CDItem::ResetCD() {
    if (!cdTotalMilliSec) {
        LogError(kNoTotal);
        return;
    }
    finishedMilliTime = math::SatAdd(TimeUtil::GetServerMilliSecond(), *cdTotalMilliSec);
}

void CDItem::ResetCDWithLeftTime() {
    if (!cdTotalMilliSec) {
        LogError(kNoTotal);
        return;
    }
    const std::int64_t now = TimeUtil::GetServerMilliSecond();
    // For an end of 1000, a total of 500 and now 1300, the overshoot is 300 and the new end 1500.
    // Called before the end, it is 0 and the result equals ResetCD.
    const std::int64_t overshoot = std::max<std::int64_t>(math::SatSub(now, finishedMilliTime), 0);
    finishedMilliTime = math::SatSub(math::SatAdd(now, *cdTotalMilliSec), overshoot);
}

namespace CDUtil {

CDItem CreateCDItem(std::int64_t lengthMs) {
    CDItem item;
    item.finishedMilliTime = math::SatAdd(TimeUtil::GetServerMilliSecond(), lengthMs);
    item.cdTotalMilliSec = lengthMs;
    return item;
}

// Leaves the total unset, so the percentage and both resets only log an error until SetTotalCD is
// called.
CDItem CreateCDItemByFinishedTime(std::int64_t finishedMs) {
    CDItem item;
    item.finishedMilliTime = finishedMs;
    return item;
}

namespace {
std::string TwoDigits(std::int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02" PRId64, v);
    return buf;
}
}  // namespace

std::string GetHourStr(double seconds) {
    // Hours do not wrap at 24: 90000 seconds give "25".
    return TwoDigits(seconds < 0 ? 0 : math::FloorInt(seconds / 3600));
}

std::string GetMiniStr(double seconds) {
    // 3725 seconds are 62 whole minutes, which wrap to "02".
    return TwoDigits(seconds < 0 ? 0 : math::FloorMod(math::FloorInt(seconds / 60), 60));
}

std::string GetSecStr(double seconds) { return TwoDigits(seconds < 0 ? 0 : math::FloorMod(math::FloorInt(seconds), 60)); }

std::string GetSecTotalStr(double seconds) { return TwoDigits(seconds < 0 ? 0 : math::CeilInt(seconds)); }

std::string GetTimeMS(double seconds) { return GetMiniStr(seconds) + ":" + GetSecStr(seconds); }

std::string GetTimeHMS(double seconds) { return GetHourStr(seconds) + ":" + GetMiniStr(seconds) + ":" + GetSecStr(seconds); }

}  // namespace CDUtil
}  // namespace layer
