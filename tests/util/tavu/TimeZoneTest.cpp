// The device's zone as the runner installs it: from TZ (UTC when unset), or
// by a name its --timezone gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "util/tavu/TimeZone.h"

namespace layer {
namespace {

// Puts TZ back as it was, so no other test sees this one's zone.
class TimeZoneEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

constexpr std::int64_t kJanuary2024 = 1704067200;  // 2024-01-01 00:00 UTC
constexpr std::int64_t kJuly2024 = 1719792000;     // 2024-07-01 00:00 UTC

TEST_F(TimeZoneEnvironment, NamesAreUtcOffsetsOrZonesOfTheDatabaseAndNothingElse) {
    struct Case {
        std::string name;
        std::optional<std::int64_t> offset;  // nullopt: refused
    };
    for (const Case& c : {Case{"UTC", 0}, Case{"+05:30", 19800}, Case{"-0300", -10800}, Case{"+8", 28800},
                          Case{"-00:00", 0}, Case{"+25", std::nullopt}, Case{"+05:60", std::nullopt},
                          Case{"5", std::nullopt}, Case{"", std::nullopt}, Case{"+05:3", std::nullopt},
                          Case{"../../etc/passwd", std::nullopt}, Case{"/etc/passwd", std::nullopt},
                          Case{"Nowhere/Land", std::nullopt}, Case{"Europe/../Europe/Berlin", std::nullopt}}) {
        const auto zone = TimeZone::Named(c.name);
        ASSERT_EQ(zone != nullptr, c.offset.has_value()) << c.name;
        if (zone) {
            EXPECT_EQ(zone->OffsetSecondsAt(kJanuary2024), *c.offset) << c.name;
        }
    }
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
        GTEST_SKIP() << "no zone database";
    }
    const auto berlin = TimeZone::Named("Europe/Berlin");
    ASSERT_NE(berlin, nullptr);
    EXPECT_EQ(berlin->OffsetSecondsAt(kJanuary2024), 3600);
    EXPECT_EQ(berlin->OffsetSecondsAt(kJuly2024), 7200);
}

TEST_F(TimeZoneEnvironment, TheEnvironmentsZoneIsUtcWithoutTz) {
    unsetenv("TZ");
    EXPECT_EQ(TimeZone::FromEnvironment(), nullptr);
    setenv("TZ", "", 1);
    EXPECT_EQ(TimeZone::FromEnvironment(), nullptr);
    // A POSIX zone text needs no database: five hours behind UTC.
    setenv("TZ", "EST5", 1);
    const auto zone = TimeZone::FromEnvironment();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->OffsetSecondsAt(kJuly2024), -5 * 3600);
}

}  // namespace
}  // namespace layer
