/*
 * Breaks UTC seconds down into calendar fields and keeps the one zone used for local times. A zone
 * object only tells its offset at an instant; BreakDown adds that offset and leaves the calendar
 * arithmetic to BreakDownUtc. The factories build a zone without installing it: it becomes the
 * local one only through SetLocal, and while none is set Local answers UTC.
 */
#include "util/tavu/TimeZone.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/math_extend.h"

namespace layer {

namespace {
class FixedZone final : public TimeZone {
public:
    explicit FixedZone(std::int64_t offset) : offset_(offset) {}
    [[nodiscard]] std::int64_t OffsetSecondsAt(std::int64_t) const override { return offset_; }

private:
    std::int64_t offset_;
};

// Holds no zone of its own: localtime_r reads the process-wide zone, so a later Named that sets TZ
// also changes the answers of objects made earlier.
class DeviceZone final : public TimeZone {
public:
    [[nodiscard]] std::int64_t OffsetSecondsAt(std::int64_t utcSeconds) const override {
        std::time_t t = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        // Fails when the year does not fit in tm; the instant then counts as UTC.
        if (!localtime_r(&t, &local)) return 0;
        return local.tm_gmtoff;
    }
};

// "+05:30", "-0300", "+8": a sign, hours up to 14, minutes below 60.
std::optional<std::int64_t> ParseOffset(std::string_view s) {
    if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    const std::int64_t sign = s[0] == '-' ? -1 : 1;
    std::string digits;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // A colon passes only after two hour digits: "+05:30" parses, "+5:30" does not.
        if (s[i] == ':' && i == 3 && digits.size() == 2) continue;
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        digits += s[i];
    }
    int hours = 0, minutes = 0;
    // At least one digit is present here and at most four are converted, so stoi cannot throw.
    if (digits.size() <= 2) {
        hours = std::stoi(digits);
    } else if (digits.size() == 4) {
        hours = std::stoi(digits.substr(0, 2));
        minutes = std::stoi(digits.substr(2));
    } else {
        return std::nullopt;
    }
    if (hours > 14 || minutes >= 60) return std::nullopt;
    // The sign covers the minutes too: "-0330" gives -(10800 + 1800) = -12600.
    return sign * (hours * 3600 + minutes * 60);
}

// A zone database name: "Area/Place" words, nothing that leaves the database.
bool IsZoneName(std::string_view s) {
    if (s.empty() || s.size() > 64 || s.front() == '/' || s.back() == '/') return false;
    std::size_t partStart = 0;
    // Runs one step past the end so that the last part is checked like those before a slash.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '/') {
            const std::string_view part = s.substr(partStart, i - partStart);
            if (part.empty() || part[0] == '.' || part[0] == '-') return false;
            partStart = i + 1;
            continue;
        }
        const char c = s[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '+' || c == '.';
        if (!ok) return false;
    }
    return true;
}

const FixedZone kUtc{0};
std::unique_ptr<TimeZone>& local_zone() {
    static std::unique_ptr<TimeZone> zone;
    return zone;
}

constexpr std::int64_t kSecondsPerDay = 86400;
}  // namespace

CivilTime TimeZone::BreakDownUtc(std::int64_t seconds) {
    // Days to civil date over the proleptic Gregorian calendar, valid for
    // every 64-bit second count that a day count can hold.
    const std::int64_t days = math::FloorDiv(seconds, kSecondsPerDay);
    // Flooring keeps this in 0..86399 before 1970 too: second -1 is day -1, 23:59:59.
    const std::int64_t rest = seconds - days * kSecondsPerDay;
    CivilTime c;
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    // 1970-01-01 was a Thursday (4).
    c.weekday = static_cast<int>(math::FloorMod(days + 3, 7)) + 1;

    // Counts days from 1 March of year 0, so a leap day falls at the end of its year. Day 0 gives
    // z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10: 1 January 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = math::FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so their calendar year is one higher.
    c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
    return c;
}

int TimeZone::DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

CivilTime TimeZone::BreakDown(std::int64_t utcSeconds) const {
    // The offset is looked up at the UTC instant, before the shift.
    return BreakDownUtc(math::SatAdd(utcSeconds, OffsetSecondsAt(utcSeconds)));
}

const TimeZone& TimeZone::Local() {
    const auto& zone = local_zone();
    return zone ? *zone : static_cast<const TimeZone&>(kUtc);
}

// Destroys the previous zone, so a reference from Local must not be kept across this call; null
// brings UTC back.
void TimeZone::SetLocal(std::unique_ptr<TimeZone> zone) { local_zone() = std::move(zone); }

std::unique_ptr<TimeZone> TimeZone::Fixed(std::int64_t offsetSeconds) { return std::make_unique<FixedZone>(offsetSeconds); }

std::unique_ptr<TimeZone> TimeZone::Device() { return std::make_unique<DeviceZone>(); }

std::unique_ptr<TimeZone> TimeZone::FromEnvironment() {
    const char* tz = std::getenv("TZ");
    if (!tz || !*tz) return nullptr;
    tzset();
    return Device();
}

std::unique_ptr<TimeZone> TimeZone::Named(std::string_view name) {
    if (name == "UTC" || name == "Z") return Fixed(0);
    if (auto offset = ParseOffset(name)) return Fixed(*offset);
    if (!IsZoneName(name)) return nullptr;
    // Only a name the zone database holds: the C library would read any
    // other as UTC without a word.
    const char* dir = std::getenv("TZDIR");
    const std::filesystem::path file = std::filesystem::path(dir && *dir ? dir : "/usr/share/zoneinfo") / std::string(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    // Changes the zone for the whole process; tzset must follow, as localtime_r need not reread TZ
    // by itself.
    if (setenv("TZ", std::string(name).c_str(), 1) != 0) return nullptr;
    tzset();
    return Device();
}

// A TZ value set by Named stays in the environment.
void TimeZone::ResetLocal() { local_zone().reset(); }

}  // namespace layer

// A zone set before the layer boots stays; unloading the layer puts UTC back.
LAYER_MODULE("util/tavu/TimeZone", nullptr, &layer::TimeZone::ResetLocal);
