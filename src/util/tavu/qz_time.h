// Duration, clock and weekday texts of the general helpers. Each is one pass
// of floor divisions and remainders; none rounds to nearest.
#pragma once

#include <cstdint>
#include <string>

namespace layer::qz {

// "%dd %02d:%02d:%02d" with days, else "%02d:%02d:%02d", of ceil(seconds).
[[nodiscard]] std::string FormatSecondsToDay(double seconds);
[[nodiscard]] std::string FormatMilliSecondsToDay(double ms);
// "%02d:%02d:%02d"; the hours are not wrapped at 24.
[[nodiscard]] std::string FormatSecondsTo24HourClock(std::int64_t seconds);
[[nodiscard]] std::string FormatMilliSecondsTo24HourClock(double ms);
// "%02d:%02d" of the minutes (stopping at 99) and seconds of floor(ms / 1000).
[[nodiscard]] std::string FormatMilliSecondsToMinSec(double ms);
// One unit, rounded down: "59秒", "1分钟", "23小时", "1天".
[[nodiscard]] std::string FormatSecondToTime(double seconds);

// Weekday of that instant in the device's zone: Monday 1 .. Sunday 7.
[[nodiscard]] int GetDayInWeek(std::int64_t seconds);
// GetDayInWeek of the game seconds.
[[nodiscard]] int GetTodayInWeek();

}  // namespace layer::qz

namespace layer::VeltaraTool {

// The countdown text of the game screens: "%d时%d分" when the hours are not 0,
// else "%d分%d秒"; no leading zeros.
[[nodiscard]] std::string TimeFormatInZh(std::int64_t seconds);

}  // namespace layer::VeltaraTool
