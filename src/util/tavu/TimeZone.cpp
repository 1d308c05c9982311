#include "util/tavu/TimeZone.h"

#include <ctime>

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

class DeviceZone final : public TimeZone {
public:
    [[nodiscard]] std::int64_t OffsetSecondsAt(std::int64_t utcSeconds) const override {
        std::time_t t = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        if (!localtime_r(&t, &local)) return 0;
        return local.tm_gmtoff;
    }
};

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
    const std::int64_t rest = seconds - days * kSecondsPerDay;
    CivilTime c;
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    // 1970-01-01 was a Thursday (4).
    c.weekday = static_cast<int>(math::FloorMod(days + 3, 7)) + 1;

    const std::int64_t z = days + 719468;
    const std::int64_t era = math::FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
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
    return BreakDownUtc(math::SatAdd(utcSeconds, OffsetSecondsAt(utcSeconds)));
}

const TimeZone& TimeZone::Local() {
    const auto& zone = local_zone();
    return zone ? *zone : static_cast<const TimeZone&>(kUtc);
}

void TimeZone::SetLocal(std::unique_ptr<TimeZone> zone) { local_zone() = std::move(zone); }

std::unique_ptr<TimeZone> TimeZone::Fixed(std::int64_t offsetSeconds) { return std::make_unique<FixedZone>(offsetSeconds); }

std::unique_ptr<TimeZone> TimeZone::Device() { return std::make_unique<DeviceZone>(); }

void TimeZone::ResetLocal() { local_zone().reset(); }

}  // namespace layer

// A zone set before the layer boots stays; unloading the layer puts UTC back.
LAYER_MODULE("util/tavu/TimeZone", nullptr, &layer::TimeZone::ResetLocal);
