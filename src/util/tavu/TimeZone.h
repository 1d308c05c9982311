// The device's time zone, as one injectable object: calendar values read "in
// the device's local time zone" (check-in month, mail dates, weekdays) come
// from here, so tests fix the zone (UTC unless they set another) and never
// depend on the machine they run on.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace layer {

// A broken-down wall time.
struct CivilTime {
    std::int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // Monday 1 .. Sunday 7
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Offset from UTC, in seconds, in force at that UTC instant.
    [[nodiscard]] virtual std::int64_t OffsetSecondsAt(std::int64_t utcSeconds) const = 0;

    // The wall time of that instant in this zone.
    [[nodiscard]] CivilTime BreakDown(std::int64_t utcSeconds) const;

    // The wall time of seconds since the epoch read as UTC.
    [[nodiscard]] static CivilTime BreakDownUtc(std::int64_t seconds);
    [[nodiscard]] static int DaysInMonth(std::int64_t year, int month);

    // The zone the layer treats as the device's; UTC until one is set.
    [[nodiscard]] static const TimeZone& Local();
    // Replaces it; null puts UTC back.
    static void SetLocal(std::unique_ptr<TimeZone> zone);
    static void ResetLocal();
    // A zone of a fixed offset (UTC+05:30 is 19800).
    [[nodiscard]] static std::unique_ptr<TimeZone> Fixed(std::int64_t offsetSeconds);
    // The zone the C library reads from TZ, daylight saving included.
    [[nodiscard]] static std::unique_ptr<TimeZone> Device();
    // The device's zone as the environment gives it: Device() when TZ is set
    // and not empty, else null (UTC), whatever the machine's own zone is. The
    // headless runner installs it unless its --timezone says otherwise.
    [[nodiscard]] static std::unique_ptr<TimeZone> FromEnvironment();
    // A zone by name: "UTC", an offset ("+05:30", "-0300", "+8"), or a name of
    // the system's zone database ("Europe/Berlin"), which then becomes the
    // process's TZ. Null for anything else.
    [[nodiscard]] static std::unique_ptr<TimeZone> Named(std::string_view name);
};

}  // namespace layer
