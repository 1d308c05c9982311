#include "util/tavu/TimeUtil.h"

#include <cinttypes>
#include <cstdio>
#include <set>

#include "host/Tavu/TimeUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/math_extend.h"
#include "util/tavu/TimeZone.h"

namespace layer {

namespace {
// The out-of-range server times already reported.
std::set<std::int64_t>& Implausible() {
    static std::set<std::int64_t> reported;
    return reported;
}
}  // namespace

void TimeUtil::SetNowMilliSecond(std::int64_t ms) {
    // A local clock that steps back (the device's time was changed) must not
    // carry the server estimate back with it: the estimate holds still at the
    // step and advances with the clock again from there.
    if (synced_ && now_ms_ && ms < *now_ms_)
        last_sync_client_ = math::SatSub(last_sync_client_, math::SatSub(*now_ms_, ms));
    now_ms_ = ms;
}

std::int64_t TimeUtil::GetNowMilliSecondRaw() {
    if (!now_ms_) now_ms_ = Tavu::TimeUtil::NowMilliSecond();
    return *now_ms_;
}

double TimeUtil::GetNowSecondRaw() { return double(GetNowMilliSecondRaw()) / 1000; }

std::int64_t TimeUtil::GetServerMilliSecond() {
    if (!synced_) return GetNowMilliSecondRaw();
    return math::SatAdd(last_sync_server_, math::SatSub(GetNowMilliSecondRaw(), last_sync_client_));
}

std::int64_t TimeUtil::GetServerSecond() { return math::FloorDiv(GetServerMilliSecond(), 1000); }

std::int64_t TimeUtil::SecondsBetween(std::int64_t from, std::int64_t to, std::string_view where) {
    for (const std::int64_t t : {from, to}) {
        if (t >= -kPlausibleSeconds && t <= kPlausibleSeconds) continue;
        // A countdown reads its times every frame: one record per value, and
        // a hostile server's stream of new values cannot grow the list for good.
        std::set<std::int64_t>& reported = Implausible();
        if (reported.size() >= 64) reported.clear();
        if (reported.insert(t).second) LogError(std::string(where) + ": server time out of range:", t);
    }
    return math::SatSub(to, from);
}

void TimeUtil::SyncServerTime(std::optional<std::int64_t> timestamp) {
    if (!timestamp || *timestamp == 0) return;
    const std::int64_t now = GetNowMilliSecondRaw();
    const std::int64_t clientDelta = math::SatSub(now, last_sync_client_);
    const std::int64_t serverDelta = math::SatSub(*timestamp, last_sync_server_);
    if (synced_ && serverDelta <= clientDelta) return;
    synced_ = true;
    last_sync_client_ = now;
    last_sync_server_ = *timestamp;
    Log("TimeUtil SyncServerTime", now, *timestamp, math::SatSub(serverDelta, clientDelta));
}

void TimeUtil::SetTimeZoneOffset(std::int64_t seconds) { zone_offset_ = seconds; }

std::int64_t TimeUtil::CovertToServerTimezone(std::int64_t ms) {
    // Shifted by the server offset alone and broken down in UTC, so that
    // daylight saving in the device's zone cannot move these texts.
    std::int64_t offsetMs;
    if (__builtin_mul_overflow(zone_offset_, std::int64_t{1000}, &offsetMs))
        offsetMs = zone_offset_ > 0 ? INT64_MAX : INT64_MIN;
    return math::SatAdd(ms, offsetMs);
}

namespace {
CivilTime ServerCivil(std::int64_t ms) {
    return TimeZone::BreakDownUtc(math::FloorDiv(TimeUtil::CovertToServerTimezone(ms), 1000));
}
}  // namespace

std::string TimeUtil::GetServerYMD(std::int64_t ms) {
    const CivilTime c = ServerCivil(ms);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04" PRId64 "/%02d/%02d", c.year, c.month, c.day);
    return buf;
}

std::string TimeUtil::GetServerYMDHMS(std::int64_t ms) {
    const CivilTime c = ServerCivil(ms);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04" PRId64 "/%02d/%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

std::string TimeUtil::GetServerHMS(std::int64_t ms) {
    const CivilTime c = ServerCivil(ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    return buf;
}

std::int64_t TimeUtil::GetServerDaySeconds(std::int64_t ms) {
    const CivilTime c = ServerCivil(ms);
    return c.hour * 3600 + c.minute * 60 + c.second;
}

void TimeUtil::Reset() {
    synced_ = false;
    last_sync_client_ = -1;
    last_sync_server_ = -1;
    now_ms_.reset();
    zone_offset_ = 0;
    Implausible().clear();
}

}  // namespace layer

LAYER_MODULE("util/tavu/TimeUtil", &layer::TimeUtil::Reset, &layer::TimeUtil::Reset);
