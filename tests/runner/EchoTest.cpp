#include <gtest/gtest.h>

#include <sstream>

#include "Scenario.h"
#include "runner/PlayScript.h"
#include "support/SessionFixture.h"
#include "util/tavu/TimeZone.h"

namespace layer {
namespace {

class RunnerEchoTest : public SessionFixture {
protected:
    using Played = runner::Played;
    static Played Play(const std::string& script) { return runner::PlayScript(script, {}); }
};

// What a script checks is never written is usually a secret: the echo, and a
// failure naming the command, show its length only.
TEST_F(RunnerEchoTest, ExpectNoLogShowsOnlyTheLengthOfItsText) {
    Played p = Play("expect-no-log info SECRET-CODE-42\n");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.out.find("SECRET-CODE-42"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("> expect-no-log info *** (14 bytes)"), std::string::npos) << p.out;

    p = Play("open prefab SECRET-CODE-42\nexpect-no-log error \"SECRET-CODE-42\"\n");
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.failure.find("error record holding *** (14 bytes) was written"), std::string::npos) << p.failure;
}

// An echo tells the play-by-play: its text without the command's mark, a blank
// line before the first of a run, nothing under --quiet; and it keeps what the
// command before it wrote for the checks after it.
TEST_F(RunnerEchoTest, EchoTellsThePlayByPlayAndStartsNothingAfresh) {
    Played p = Play("echo The start.\necho  Still the start.\nframes 1\necho Next\nframes 1\n");
    EXPECT_TRUE(p.ok);
    EXPECT_NE(p.out.find("\nThe start.\nStill the start.\n> frames 1\n\nNext\n> frames 1\n"), std::string::npos) << p.out;
    EXPECT_EQ(p.out.find("> echo"), std::string::npos) << p.out;

    std::ostringstream out;
    runner::ScenarioOptions o;
    o.out = &out;
    o.quiet = true;
    o.strict = true;
    runner::Scenario quiet(o);
    std::istringstream in("open prefab NoSuchPrefab\necho The prefab is refused.\nexpect-log error NoSuchPrefab\n");
    EXPECT_TRUE(quiet.Run(in, "q.txt")) << quiet.Failure();
    EXPECT_EQ(out.str(), "");

    p = Play("echo\n");
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.out.find("usage: echo TEXT"), std::string::npos) << p.out;
}

// A zone given in seconds is that fixed offset; past fourteen hours it is a script error.
TEST_F(RunnerEchoTest, TimezoneTakesAnOffsetInSeconds) {
    EXPECT_TRUE(Play("timezone 19800\n").ok);
    EXPECT_EQ(TimeZone::Local().OffsetSecondsAt(0), 19800);
    EXPECT_TRUE(Play("timezone -3600\n").ok);
    EXPECT_EQ(TimeZone::Local().OffsetSecondsAt(0), -3600);
    for (const char* bad : {"timezone 50401\n", "timezone 1.5\n", "timezone 9x\n"}) {
        Played p = Play(bad);
        EXPECT_FALSE(p.ok) << bad;
        EXPECT_NE(p.failure.find("a zone offset is a whole number of seconds"), std::string::npos) << p.failure;
    }
    TimeZone::ResetLocal();
}

}  // namespace
}  // namespace layer
