/*
 * Checks countdown items against a clock the tests move by hand, and the texts that show remaining
 * time. The fixture pairs local time 10000 with server time 1000000, and each test then moves to a
 * server moment through At before it reads an item. Item ends are server milliseconds, so the
 * expected values can be worked out from those two numbers.
 */
#include <gtest/gtest.h>

#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/CDUtil.h"
#include "util/tavu/TimeUtil.h"

namespace layer {
namespace {

class CDTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleLoader::Require("util/tavu/TimeUtil");
        TimeUtil::SetNowMilliSecond(10000);
        TimeUtil::SyncServerTime(1000000);
    }
    void TearDown() override { ModuleLoader::UnloadAll(); }
    // Turns a server moment into the local one through the pair set in SetUp: At(1000500) sets
    // local 10500, 500 ms after the start.
    void At(std::int64_t serverMs) { TimeUtil::SetNowMilliSecond(10000 + serverMs - 1000000); }
};

TEST_F(CDTest, FinishesOnlyOnceTheLengthHasPassed) {
    CDItem cd = CDUtil::CreateCDItem(1000);
    At(1000500);
    EXPECT_FALSE(cd.IsCDFinished());
    EXPECT_EQ(cd.GetCDLeftMilliSec(), 500);
    EXPECT_DOUBLE_EQ(cd.GetCdFinishPercent(), 0.5);
    At(1001000);
    EXPECT_FALSE(cd.IsCDFinished());  // exactly 0 left is not finished
    At(1001001);
    EXPECT_TRUE(cd.IsCDFinished());
    // The time left goes negative past the end, while the percent below stays capped at 1.
    EXPECT_EQ(cd.GetCDLeftMilliSec(), -1);
    EXPECT_DOUBLE_EQ(cd.GetCdFinishPercent(), 1);
}

TEST_F(CDTest, EndEarlierAndRhythmKeepingReset) {
    CDItem cd = CDUtil::CreateCDItem(1000);
    // The argument is taken off the time left and is not the new remainder: 1000 - 300 = 700, so
    // the end moves to 1000700.
    cd.SetCurrentCDLeft(300);
    EXPECT_EQ(cd.GetCDLeftMilliSec(), 700);
    At(1000900);  // 200 ms past the end
    cd.ResetCDWithLeftTime();
    // The 200 ms overrun is charged to the next round, giving 1001700. ResetCD below counts the
    // full 1000 ms from now instead, giving 1001900.
    EXPECT_EQ(cd.finishedMilliTime, 1000900 + 1000 - 200);
    cd.ResetCD();
    EXPECT_EQ(cd.finishedMilliTime, 1001900);
}

TEST_F(CDTest, WithoutATotal) {
    LogCapture cap;
    CDItem cd = CDUtil::CreateCDItemByFinishedTime(1002000);
    EXPECT_EQ(cd.GetCDLeftMilliSec(), 2000);
    EXPECT_EQ(cd.GetCdFinishPercent(), 0);
    cd.ResetCD();
    cd.ResetCDWithLeftTime();
    EXPECT_EQ(cd.finishedMilliTime, 1002000);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"ResetCD not supprot", "ResetCD not supprot", "ResetCD not supprot"}));
    // A total of 0 differs from having none: the percent reads 1 instead of 0.
    cd.SetTotalCD(0);
    EXPECT_EQ(cd.GetCdFinishPercent(), 1);
}

TEST_F(CDTest, ClockMovedBackBeyondTheLengthRestartsIt) {
    CDItem cd = CDUtil::CreateCDItemByFinishedTime(1005000);
    cd.SetTotalCD(1000);
    LogCapture cap;
    // The end is 5000 ms away but the total is only 1000, so this read rewrites the end to now
    // plus the total and warns. Reading the time left can therefore change the item.
    EXPECT_EQ(cd.GetCDLeftMilliSec(), 1000);
    EXPECT_EQ(cd.finishedMilliTime, 1001000);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Warning), std::vector<std::string>{"CDItem ServerMilliSecond Reset. "});
}

TEST(CDTexts, RemainingTimeTexts) {
    EXPECT_EQ(CDUtil::GetTimeHMS(3725), "01:02:05");
    // Hours run past 24 without turning into days, and the fraction of a second is dropped.
    EXPECT_EQ(CDUtil::GetTimeHMS(100 * 3600 + 59.9), "100:00:59");
    EXPECT_EQ(CDUtil::GetTimeMS(-5), "00:00");
    EXPECT_EQ(CDUtil::GetTimeMS(3725), "02:05");
    // Here a fraction rounds up, unlike in GetTimeHMS.
    EXPECT_EQ(CDUtil::GetSecTotalStr(125.2), "126");
    EXPECT_EQ(CDUtil::GetSecTotalStr(5), "05");
    EXPECT_EQ(CDUtil::GetSecTotalStr(-1), "00");
    EXPECT_EQ(CDUtil::GetHourStr(-3600), "00");
}

}  // namespace
}  // namespace layer
