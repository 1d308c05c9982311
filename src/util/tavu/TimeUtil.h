// The layer's estimate of the game server's clock. The host hands over its
// local clock once per frame; the enter data and every change block offer the
// server's timestamp. Every countdown and expiry test reads GetServerSecond.
// (The host's own clock is Tavu::TimeUtil.)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace layer {

class TimeUtil {
public:
    // The frame clock: update sets it first thing every frame, so every read
    // in that frame sees the same instant.
    static void SetNowMilliSecond(std::int64_t ms);
    // The frame clock; before the first frame the host's clock, read once.
    [[nodiscard]] static std::int64_t GetNowMilliSecondRaw();
    [[nodiscard]] static double GetNowSecondRaw();

    // LastSyncServerTime + frame clock - LastSyncClientTime.
    [[nodiscard]] static std::int64_t GetServerMilliSecond();
    // The game seconds: floor(GetServerMilliSecond() / 1000).
    [[nodiscard]] static std::int64_t GetServerSecond();

    // The seconds from one server time to another (to - from), saturating at
    // the 64-bit range. A time further from the epoch than the end of the
    // year 9999 is no time a server keeps: the first use of each such value
    // writes an error record naming where it was used.
    [[nodiscard]] static std::int64_t SecondsBetween(std::int64_t from, std::int64_t to, std::string_view where);
    // A countdown's seconds left: from GetServerSecond() to the time.
    [[nodiscard]] static std::int64_t SecondsUntil(std::int64_t to, std::string_view where) {
        return SecondsBetween(GetServerSecond(), to, where);
    }
    static constexpr std::int64_t kPlausibleSeconds = 253402300799;  // 9999-12-31 23:59:59 UTC

    // Takes a server timestamp when it is the first one or ahead of the
    // estimate; an absent or zero one is ignored. After the first timestamp
    // the estimate never moves backwards.
    static void SyncServerTime(std::optional<std::int64_t> timestamp);

    // Offset of the server's zone from UTC, for the server-zone calendar texts.
    static void SetTimeZoneOffset(std::int64_t seconds);
    // The instant whose UTC breakdown shows the server-zone wall time of ms.
    [[nodiscard]] static std::int64_t CovertToServerTimezone(std::int64_t ms);
    // "%04d/%02d/%02d", "%04d/%02d/%02d %02d:%02d:%02d", "%02d:%02d:%02d" and
    // the seconds since midnight, all in the server zone.
    [[nodiscard]] static std::string GetServerYMD(std::int64_t ms);
    [[nodiscard]] static std::string GetServerYMDHMS(std::int64_t ms);
    [[nodiscard]] static std::string GetServerHMS(std::int64_t ms);
    [[nodiscard]] static std::int64_t GetServerDaySeconds(std::int64_t ms);

    // -1 until the first timestamp is taken; afterwards any value, -1 included
    // (a local clock stepped back moves it), so Synced tells the two apart.
    [[nodiscard]] static bool Synced() { return synced_; }
    [[nodiscard]] static std::int64_t LastSyncClientTime() { return last_sync_client_; }
    [[nodiscard]] static std::int64_t LastSyncServerTime() { return last_sync_server_; }
    [[nodiscard]] static std::int64_t TimeZoneOffsetSecondInServer() { return zone_offset_; }

    // The state of a freshly loaded module: no timestamp, no frame clock, offset 0.
    static void Reset();

private:
    static inline bool synced_ = false;
    static inline std::int64_t last_sync_client_ = -1;
    static inline std::int64_t last_sync_server_ = -1;
    static inline std::optional<std::int64_t> now_ms_;
    static inline std::int64_t zone_offset_ = 0;
};

}  // namespace layer
