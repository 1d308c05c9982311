/*
 * Turns durations and instants into display text. Whole seconds are split by floor division and
 * floor remainder, which keeps the minute and second remainders in 0 to 59 even for a negative
 * input. The millisecond variants divide by 1000 and round first, up for the clock texts and down
 * for the minute and second text.
 */
#include "util/tavu/qz_time.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "prepare_require/math_extend.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/qz.h"

namespace layer::qz {

using math::CeilInt;
using math::FloorDiv;
using math::FloorInt;
using math::FloorMod;

namespace {
std::string Clock(std::int64_t h, std::int64_t m, std::int64_t s) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, h, m, s);
    return buf;
}
// The format must contain "%d": without it find returns npos and replace throws std::out_of_range.
std::string Unit(std::string_view format, std::int64_t n) {
    // The format is the layer's own ("%d秒"); only its number is filled.
    std::string f(AutoStr(format));
    const std::size_t at = f.find("%d");
    return f.replace(at, 2, IntegerText(n));
}
}  // namespace

std::string FormatSecondsToDay(double seconds) {
    // Rounding up keeps a running countdown from showing zero early: 90061.2 becomes 90062, which
    // is 25 hours, so the text is "1d 01:01:02".
    const std::int64_t t = CeilInt(seconds);
    const std::int64_t hours = FloorDiv(t, 3600);
    const std::int64_t days = FloorDiv(hours, 24);
    const std::string clock = Clock(FloorMod(hours, 24), FloorMod(FloorDiv(t, 60), 60), FloorMod(t, 60));
    if (days != 0) return IntegerText(days) + "d " + clock;
    return clock;
}

std::string FormatMilliSecondsToDay(double ms) { return FormatSecondsToDay(double(CeilInt(ms / 1000))); }

std::string FormatSecondsTo24HourClock(std::int64_t s) {
    return Clock(FloorDiv(s, 3600), FloorMod(FloorDiv(s, 60), 60), FloorMod(s, 60));
}

std::string FormatMilliSecondsTo24HourClock(double ms) { return FormatSecondsTo24HourClock(CeilInt(ms / 1000)); }

std::string FormatMilliSecondsToMinSec(double ms) {
    const std::int64_t s = FloorInt(ms / 1000);
    char buf[64];
    // Only the minutes are capped, the seconds run on: 6005000 ms is 100 minutes 5 seconds and
    // shows "99:05".
    std::snprintf(buf, sizeof buf, "%02" PRId64 ":%02" PRId64, std::min<std::int64_t>(FloorDiv(s, 60), 99),
                  FloorMod(s, 60));
    return buf;
}

std::string FormatSecondToTime(double seconds) {
    const std::int64_t s = FloorInt(seconds);
    // The first limit not reached picks the unit, and the rest is cut off: 7199 seconds gives
    // "1小时".
    if (s < 60) return Unit("%d秒", s);
    if (s < 3600) return Unit("%d分钟", s / 60);
    if (s / 3600 < 24) return Unit("%d小时", s / 3600);
    return Unit("%d天", s / 3600 / 24);
}

int GetDayInWeek(std::int64_t seconds) { return TimeZone::Local().BreakDown(seconds).weekday; }

int GetTodayInWeek() { return GetDayInWeek(TimeUtil::GetServerSecond()); }

}  // namespace layer::qz

namespace layer::VeltaraTool {

std::string TimeFormatInZh(std::int64_t sec) {
    const std::int64_t h = math::FloorDiv(sec, 3600);
    const std::int64_t m = math::FloorMod(sec, 3600) / 60;
    const std::int64_t s = math::FloorMod(sec, 60);
    // 3725 seconds gives "1时2分", the 5 seconds being dropped.
    if (h != 0) return IntegerText(h) + "时" + IntegerText(m) + "分";
    return IntegerText(m) + "分" + IntegerText(s) + "秒";
}

}  // namespace layer::VeltaraTool
