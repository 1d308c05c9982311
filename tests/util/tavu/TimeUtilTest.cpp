/*
 * Checks the estimate of the server's time, the calendar and duration texts, and the time zones
 * behind them. The estimate is the last accepted server time plus what the local clock has
 * advanced since, and it is built to never run backwards. Texts for the server's zone use the
 * offset set in TimeUtil, while weekdays use the device zone held by TimeZone. Both are global
 * state, so the fixture fixes the host's clock before loading the module and clears everything
 * after each test.
 */
#include <gtest/gtest.h>

#include "host/Tavu/TimeUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/qz_time.h"

namespace layer {
namespace {

class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything reads the time, because the first read is kept.
        Tavu::TimeUtil::SetNowMilliSecond(50000);
        ModuleLoader::Require("util/tavu/TimeUtil");
    }
    void TearDown() override {
        ModuleLoader::UnloadAll();
        // Removes a zone that a test has installed, which would otherwise shift the weekdays of
        // later tests.
        TimeZone::SetLocal(nullptr);
    }
};

TEST_F(TimeUtilTest, BeforeAnyTimestampTheEstimateIsTheFrameClock) {
    // The first read takes the host's clock once and keeps it.
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 50000);
    Tavu::TimeUtil::SetNowMilliSecond(90000);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 50000);
    TimeUtil::SetNowMilliSecond(1999);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1999);
    // Whole seconds are cut, not rounded: 1999 ms is 1 s, and only the raw form keeps 1.999.
    EXPECT_EQ(TimeUtil::GetServerSecond(), 1);
    EXPECT_DOUBLE_EQ(TimeUtil::GetNowSecondRaw(), 1.999);
}

TEST_F(TimeUtilTest, FirstTimestampIsTakenEvenWhenBehindTheLocalClock) {
    LogCapture cap;
    TimeUtil::SetNowMilliSecond(50000);
    // Later timestamps must lie ahead of the estimate, but the first has nothing to compare with
    // and is taken as it is. Both sync points start at -1, which is where the two "+ 1" in the
    // logged difference come from.
    TimeUtil::SyncServerTime(1000);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1000);
    EXPECT_EQ(TimeUtil::LastSyncClientTime(), 50000);
    // serverDelta - clientDelta = (1000 + 1) - (50000 + 1)
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Debug), std::vector<std::string>{"TimeUtil SyncServerTime 50000 1000 -49000"});
}

TEST_F(TimeUtilTest, LaterTimestampsOnlyMoveTheEstimateForward) {
    TimeUtil::SetNowMilliSecond(10000);
    TimeUtil::SyncServerTime(1000000);
    TimeUtil::SetNowMilliSecond(11000);
    // 1000000 + (11000 - 10000). A timestamp has to be greater than this to be accepted.
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1001000);

    LogCapture cap;
    TimeUtil::SyncServerTime(1000500);  // behind: dropped silently
    TimeUtil::SyncServerTime(1001000);  // equal: dropped
    TimeUtil::SyncServerTime(0);        // ignored
    TimeUtil::SyncServerTime(std::nullopt);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1001000);
    EXPECT_TRUE(cap.records.empty());

    TimeUtil::SyncServerTime(1001001);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1001001);
    // The last number is how far the server ran ahead of the local clock since the previous sync:
    // 1001 - 1000 = 1.
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Debug), std::vector<std::string>{"TimeUtil SyncServerTime 11000 1001001 1"});
}

// When the clock drops from 12000 to 4000, the sync point moves down by the same 8000, from 10000
// to 2000. The time passed since then stays 2000, so the estimate holds at 1002000 and goes on
// from there with the next 500 ms.
TEST_F(TimeUtilTest, ALocalClockSteppingBackDoesNotCarryTheEstimateBack) {
    TimeUtil::SetNowMilliSecond(10000);
    TimeUtil::SyncServerTime(1000000);
    TimeUtil::SetNowMilliSecond(12000);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1002000);
    TimeUtil::SetNowMilliSecond(4000);  // the device's time was set back
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1002000);
    TimeUtil::SetNowMilliSecond(4500);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1002500);
}

TEST_F(TimeUtilTest, AClockStepThatBringsTheSyncPointToMinusOneKeepsTheEstimate) {
    // Synced at clock 10, then the clock goes to 20 and is set back to 9:
    // the sync point moves to -1, the value that once meant "never synced".
    TimeUtil::SetNowMilliSecond(10);
    TimeUtil::SyncServerTime(1000000);
    TimeUtil::SetNowMilliSecond(20);
    // A step of -11 takes the sync point from 10 to -1. The estimate is still 1000000 + (9 - -1) =
    // 1000010.
    TimeUtil::SetNowMilliSecond(9);
    EXPECT_EQ(TimeUtil::LastSyncClientTime(), -1);
    // Whether a sync has happened is therefore kept apart from the sync point's value. Were -1
    // read as "never", the 5000 below would be accepted as a first timestamp and throw the
    // estimate back.
    EXPECT_TRUE(TimeUtil::Synced());
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1000010);

    LogCapture cap;
    TimeUtil::SyncServerTime(5000);  // far behind: not a first timestamp any more
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1000010);
    EXPECT_TRUE(cap.records.empty());
    TimeUtil::SetNowMilliSecond(19);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 1000020);
}

// Adding the 10 ms that have passed to INT64_MAX would overflow a signed integer, which is
// undefined, so the sum is held at the maximum. The INT64_MIN that follows does not bring it down.
TEST_F(TimeUtilTest, HugeTimestampsSaturateInsteadOfOverflowing) {
    TimeUtil::SetNowMilliSecond(10);
    TimeUtil::SyncServerTime(INT64_MAX);
    TimeUtil::SetNowMilliSecond(20);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), INT64_MAX);
    TimeUtil::SyncServerTime(INT64_MIN);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), INT64_MAX);
}

// Seconds between two server times: exact across the plausible range,
// saturated beyond it, and one record for each time out of range, however
// often it is used.
TEST_F(TimeUtilTest, SecondsBetweenSaturatesAndNamesEachTimeOutOfRangeOnce) {
    constexpr std::int64_t kMax = TimeUtil::kPlausibleSeconds;
    struct Case {
        std::int64_t from, to, seconds;
    };
    LogCapture log;
    for (const Case& c : std::vector<Case>{{1700000000, 1700000300, 300},
                                           {1700000300, 1700000000, -300},
                                           {-1, 0, 1},
                                           {-kMax, kMax, 2 * kMax},
                                           {kMax, -kMax, -2 * kMax}}) {
        EXPECT_EQ(TimeUtil::SecondsBetween(c.from, c.to, "Test"), c.seconds) << c.from << " to " << c.to;
    }
    EXPECT_TRUE(log.records.empty());

    // A result is held at the limits only when the exact difference does not fit. From -1 to
    // INT64_MIN it does fit and gives INT64_MIN + 1, though the time itself is still reported.
    for (const Case& c : std::vector<Case>{{INT64_MIN, INT64_MAX, INT64_MAX},
                                           {INT64_MAX, INT64_MIN, INT64_MIN},
                                           {-1, INT64_MIN, INT64_MIN + 1},
                                           {1700000000, INT64_MAX, INT64_MAX - 1700000000},
                                           {INT64_MIN + 1, 1700000000, INT64_MAX},
                                           {kMax + 1, kMax, -1}}) {
        EXPECT_EQ(TimeUtil::SecondsBetween(c.from, c.to, "Test"), c.seconds) << c.from << " to " << c.to;
    }
    // The six cases use out-of-range times eight times but only four different ones, recorded in
    // the order they first appear, with from before to. The last is kMax + 1, the first value
    // beyond the range.
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"Test: server time out of range: -9223372036854775808",
                                        "Test: server time out of range: 9223372036854775807",
                                        "Test: server time out of range: -9223372036854775807",
                                        "Test: server time out of range: 253402300800"}));
    // A countdown that reads the same times every frame writes nothing more.
    log.Clear();
    // INT64_MAX was recorded under "Test" already. Another caller's name does not bring it up
    // again, since the time alone decides.
    for (int frame = 0; frame < 3; ++frame) (void)TimeUtil::SecondsBetween(1700000000, INT64_MAX, "Frame");
    EXPECT_TRUE(log.records.empty());
}

TEST_F(TimeUtilTest, UnloadForgetsEverything) {
    TimeUtil::SetNowMilliSecond(10);
    TimeUtil::SyncServerTime(5000);
    TimeUtil::SetTimeZoneOffset(3600);
    // Sync points, offset and the kept clock reading all go, so the next read asks the host and
    // gets the fixture's 50000.
    ModuleLoader::UnloadAll();
    EXPECT_EQ(TimeUtil::LastSyncClientTime(), -1);
    EXPECT_EQ(TimeUtil::LastSyncServerTime(), -1);
    EXPECT_FALSE(TimeUtil::Synced());
    EXPECT_EQ(TimeUtil::TimeZoneOffsetSecondInServer(), 0);
    EXPECT_EQ(TimeUtil::GetServerMilliSecond(), 50000);  // the host's clock again
}

// 2024-03-10 01:59:59 UTC, a Sunday.
constexpr std::int64_t kSunday = 1710035999;

TEST_F(TimeUtilTest, ServerZoneCalendarTexts) {
    EXPECT_EQ(TimeUtil::GetServerYMD(kSunday * 1000), "2024/03/10");
    EXPECT_EQ(TimeUtil::GetServerYMDHMS(kSunday * 1000 + 999), "2024/03/10 01:59:59");
    EXPECT_EQ(TimeUtil::GetServerHMS(0), "00:00:00");
    // 1 * 3600 + 59 * 60 + 59 = 7199.
    EXPECT_EQ(TimeUtil::GetServerDaySeconds(kSunday * 1000), 7199);
    TimeUtil::SetTimeZoneOffset(8 * 3600);
    EXPECT_EQ(TimeUtil::GetServerYMDHMS(kSunday * 1000), "2024/03/10 09:59:59");
    TimeUtil::SetTimeZoneOffset(-3 * 3600);
    // Three hours back crosses midnight, so the date changes along with the time.
    EXPECT_EQ(TimeUtil::GetServerYMDHMS(kSunday * 1000), "2024/03/09 22:59:59");
    // The offset is still -3 hours, which makes this -10801 seconds. Days must be rounded down
    // here; cutting towards zero would give day 0 and so 1970/01/01.
    EXPECT_EQ(TimeUtil::GetServerYMD(-1000), "1969/12/31");
}

TEST_F(TimeUtilTest, ServerZoneTextsIgnoreTheDeviceZone) {
    // A device zone that changes its offset within the day (daylight saving)
    // cannot move the server-zone texts.
    struct Jumpy : TimeZone {
        // The offset jumps right after kSunday, between the two instants tested below; used by
        // mistake, it would show as 02:59:59 and 04:00:00.
        std::int64_t OffsetSecondsAt(std::int64_t s) const override { return s > kSunday ? 7200 : 3600; }
    };
    TimeZone::SetLocal(std::make_unique<Jumpy>());
    EXPECT_EQ(TimeUtil::GetServerHMS(kSunday * 1000), "01:59:59");
    EXPECT_EQ(TimeUtil::GetServerHMS((kSunday + 1) * 1000), "02:00:00");
}

// Does without the fixture, because the zone has to be set before the module is loaded. Loading
// must not overwrite it, and unloading returns to an offset of 0.
TEST(TimeZone, AZoneSetBeforeBootStaysUntilTheLayerUnloads) {
    TimeZone::SetLocal(TimeZone::Fixed(3600));
    ModuleLoader::Require("util/tavu/TimeZone");
    EXPECT_EQ(TimeZone::Local().OffsetSecondsAt(0), 3600);
    ModuleLoader::UnloadAll();
    EXPECT_EQ(TimeZone::Local().OffsetSecondsAt(0), 0);
}

// The last field is the weekday, from 1 for Monday to 7 for Sunday. The month lengths cover the
// leap rule: 1900 is divisible by 100 but not by 400 and has 28 days in February, 2000 has 29. A
// month outside 1 to 12 has 0 days.
TEST(TimeZone, BreaksDownInstantsInTheLocalZone) {
    const CivilTime c = TimeZone::Local().BreakDown(kSunday);
    EXPECT_EQ(c, (CivilTime{2024, 3, 10, 1, 59, 59, 7}));
    auto india = TimeZone::Fixed(5 * 3600 + 30 * 60);
    EXPECT_EQ(india->OffsetSecondsAt(0), 19800);
    EXPECT_EQ(india->BreakDown(kSunday), (CivilTime{2024, 3, 10, 7, 29, 59, 7}));
    EXPECT_EQ(TimeZone::BreakDownUtc(951782400), (CivilTime{2000, 2, 29, 0, 0, 0, 2}));
    EXPECT_EQ(TimeZone::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(TimeZone::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(TimeZone::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(TimeZone::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(TimeZone::DaysInMonth(2023, 13), 0);
}

TEST_F(TimeUtilTest, WeekdaysInTheDeviceZone) {
    EXPECT_EQ(qz::GetDayInWeek(kSunday), 7);
    // 01:59:59 plus 22 hours is the last second of Sunday; one more second starts Monday, where
    // the number wraps from 7 to 1.
    EXPECT_EQ(qz::GetDayInWeek(kSunday + 22 * 3600), 7);  // 23:59:59
    EXPECT_EQ(qz::GetDayInWeek(kSunday + 22 * 3600 + 1), 1);
    EXPECT_EQ(qz::GetDayInWeek(0), 4);
    // In UTC-3 the same instant is still Saturday evening.
    TimeZone::SetLocal(TimeZone::Fixed(-3 * 3600));
    EXPECT_EQ(qz::GetDayInWeek(kSunday), 6);
    TimeUtil::SetNowMilliSecond(kSunday * 1000);
    // Today is taken from the TimeUtil clock set above and not from the host's, which still says
    // 50000.
    EXPECT_EQ(qz::GetTodayInWeek(), 6);
}

struct TextCase {
    double in;
    const char* out;
};

// Fractions are rounded up, so a countdown shows zero only when it is over: 59.2 gives one minute,
// and 1 ms gives one second. The day part appears from 86400 on, and 86400 + 3661 leaves 1 h, 1
// min and 1 s.
TEST(DurationTexts, FormatSecondsToDay) {
    for (const TextCase& c : {TextCase{86400 + 3661, "1d 01:01:01"}, TextCase{59.2, "00:01:00"},
                              TextCase{86399, "23:59:59"}, TextCase{0, "00:00:00"}, TextCase{86400 * 12, "12d 00:00:00"}}) {
        EXPECT_EQ(qz::FormatSecondsToDay(c.in), c.out) << c.in;
    }
    EXPECT_EQ(qz::FormatMilliSecondsToDay(1), "00:00:01");
    EXPECT_EQ(qz::FormatMilliSecondsToDay(3600000), "01:00:00");
}

// Hours do not wrap into days: 25 hours stay 25, and 100 simply take a third digit. Milliseconds
// are rounded up to a whole second.
TEST(DurationTexts, FormatSecondsTo24HourClock) {
    EXPECT_EQ(qz::FormatSecondsTo24HourClock(5), "00:00:05");
    EXPECT_EQ(qz::FormatSecondsTo24HourClock(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(qz::FormatSecondsTo24HourClock(100 * 3600), "100:00:00");
    EXPECT_EQ(qz::FormatMilliSecondsTo24HourClock(1), "00:00:01");
    EXPECT_EQ(qz::FormatMilliSecondsTo24HourClock(0), "00:00:00");
}

// Here fractions are cut, so 61999 ms is 61 s. Minutes are held at 99 while the seconds stay as
// they are: 116 min 40 s becomes "99:40", not "99:59".
TEST(DurationTexts, FormatMilliSecondsToMinSec) {
    for (const TextCase& c : {TextCase{61999, "01:01"}, TextCase{100 * 60000, "99:00"},
                              TextCase{(116 * 60 + 40) * 1000, "99:40"}, TextCase{999, "00:00"}}) {
        EXPECT_EQ(qz::FormatMilliSecondsToMinSec(c.in), c.out) << c.in;
    }
}

// Only the largest unit that fits is shown and the rest is cut: 90000 s is 25 hours and reads as
// one day.
TEST(DurationTexts, FormatSecondToTime) {
    for (const TextCase& c : {TextCase{59, "59秒"}, TextCase{60, "1分钟"}, TextCase{3599, "59分钟"},
                              TextCase{3600, "1小时"}, TextCase{86399, "23小时"}, TextCase{86400, "1天"},
                              TextCase{90000, "1天"}, TextCase{59.9, "59秒"}}) {
        EXPECT_EQ(qz::FormatSecondToTime(c.in), c.out) << c.in;
    }
}

// Below one hour the text has minutes and seconds, otherwise hours and minutes, with the seconds
// dropped. Division rounds down, so -5 is -1 hour plus 3595 s, which leaves 59 minutes.
TEST(DurationTexts, TimeFormatInZh) {
    struct Case {
        std::int64_t in;
        const char* out;
    };
    for (const Case& c : {Case{0, "0分0秒"}, Case{59, "0分59秒"}, Case{3599, "59分59秒"}, Case{3600, "1时0分"},
                          Case{3661, "1时1分"}, Case{25 * 3600, "25时0分"}, Case{-5, "-1时59分"}}) {
        EXPECT_EQ(VeltaraTool::TimeFormatInZh(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace layer
