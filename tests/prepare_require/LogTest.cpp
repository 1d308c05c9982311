/*
 * Logs through the binding and reads the captured records back, checking how arguments are joined,
 * which level each call gives and how the source place is appended.
 */
#include <gtest/gtest.h>

#include "prepare_require/bind_log.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

TEST(Log, JoinsArgumentsWithBlanksAndSkipsAbsent) {
    LogCapture cap;
    // Must stay directly above the Log call, whose own line number is expected in the text.
    const int line = __LINE__ + 1;
    Log(Value{}, 5);
    ASSERT_EQ(cap.records.size(), 1u);
    const std::string& text = cap.records[0].text;
    // The absent value prints nothing but keeps its separating blank, hence " 5".
    std::string expectedHead = " 5\n <filePath>tests/prepare_require/LogTest.cpp</filePath><line>" +
                               std::to_string(line) + "</line>\nstack:\n\n <file>tests/prepare_require/LogTest.cpp</file>: " +
                               std::to_string(line);
    EXPECT_EQ(text, expectedHead);
    EXPECT_EQ(cap.records[0].level, Tavu::LogLevel::Debug);
}

TEST(Log, FormatsTruthAndReals) {
    LogCapture cap;
    LogInfo(true, 1.5);
    LogError();
    ASSERT_EQ(cap.records.size(), 2u);
    EXPECT_EQ(cap.records[0].Message(), "true 1.5");
    EXPECT_EQ(cap.records[1].Message(), "");
    EXPECT_EQ(cap.records[1].level, Tavu::LogLevel::Error);
}

}  // namespace
}  // namespace layer
