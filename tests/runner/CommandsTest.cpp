/*
 * Checks the script runner from two sides. Number parsing, word splitting, body comparison and
 * check parsing are called directly with tables of input and expected result, while strict mode,
 * dumps, triggers and wait-until are tested by playing short scripts on a launched layer. Each
 * call of Play builds a new Scenario, but the layer beneath it stays, so frame counts, triggers
 * and window state carry over from one script to the next within a test. A test that needs a fresh
 * layer calls Shutdown and Launch itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <google/protobuf/text_format.h>

#include "Arguments.h"
#include "Body.h"
#include "Checks.h"
#include "Scenario.h"
#include "runner/PlayScript.h"
#include "support/SessionFixture.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {
namespace {

// Both parsers read the same text, so a row shows where they part. "1001" is over the whole-number
// limit of 1000 but under the real limit of 3600; "1e3" equals 1000 yet is refused as a whole
// number because of its notation; "+5" is read only as a real.
TEST(RunnerArguments, NumbersAreWholeFiniteAndInRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> whole;  // in 0..1000
        std::optional<double> real;         // in -10..3600
    };
    const Case cases[] = {
        {"12", 12, 12.0},           {"0", 0, 0.0},
        {"1001", std::nullopt, 1001.0}, {"-1", std::nullopt, -1.0},
        {"1.5", std::nullopt, 1.5}, {"1e3", std::nullopt, 1000.0},
        {"2147483648", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt}, {"inf", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt}, {"1e300", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt}, {"0x10", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},  {"-", std::nullopt, std::nullopt},
        {"+5", std::nullopt, 5.0},   {"5 ", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A refusal is an empty optional, which never equals a number, so "0" giving 0 cannot be
        // confused with "" giving nothing.
        EXPECT_EQ(runner::WholeNumber(c.text, 0, 1000), c.whole) << c.text;
        EXPECT_EQ(runner::RealNumber(c.text, -10, 3600), c.real) << c.text;
    }
}

TEST(RunnerArguments, TriggerArgumentsKeepTheirType) {
    std::vector<runner::Word> words;
    std::string why;
    ASSERT_TRUE(runner::SplitWords(R"(7 -2.5 true "two words" word "" "12")", words, why)) << why;
    ASSERT_EQ(words.size(), 7u);
    std::vector<Value> v;
    // The whole Word is handed over, not just its text, because quoting decides the type: a bare 7
    // becomes an integer, a quoted 12 stays text.
    for (const auto& w : words) v.push_back(runner::TypedArgument(w));
    EXPECT_TRUE(v[0].IsInteger() && v[0].AsInteger() == 7);
    EXPECT_TRUE(v[1].IsReal() && v[1].AsReal() == -2.5);
    EXPECT_TRUE(v[2].IsBool() && v[2].AsBool());
    EXPECT_TRUE(v[3].IsText() && v[3].AsText() == "two words");
    EXPECT_TRUE(v[4].IsText() && v[4].AsText() == "word");
    EXPECT_TRUE(v[5].IsText() && v[5].AsText().empty());
    EXPECT_TRUE(v[6].IsText() && v[6].AsText() == "12") << "a quoted number is a text";
    words.clear();
    // A quote that is opened and not closed makes the split fail instead of taking the rest of the
    // line as a word.
    EXPECT_FALSE(runner::SplitWords(R"(1 "open)", words, why));
}

// Plays a script through the runner, as the executable does, on the booted layer.
class RunnerTest : public SessionFixture {
protected:
    using Played = runner::Played;
    // Quiet drops the command echo, so out holds little besides dumps and the failure. Without
    // strict, an error record nobody claimed does not fail the script.
    Played Play(const std::string& script, bool strict = false) {
        runner::ScenarioOptions o;
        o.quiet = true;
        o.strict = strict;
        return runner::PlayScript(script, o);
    }
};

// Every field the expectation writes is compared, at its default value too;
// a nested record written is asserted present; a list compares whole; a
// secret's value is never quoted.
TEST_F(RunnerTest, ExpectSentComparesEveryWrittenField) {
    struct Case {
        const char* expectation;
        const char* actual;  // protobuf text of the request
        const char* differs; // empty: holds
    };
    const Case cases[] = {
        {"C2G_ShopGetData { type: 0 }", "type: 2", "type is 2, expected 0"},
        {"C2G_ShopGetData { type: 2 }", "type: 2", ""},
        {"C2G_ShopGetData { }", "type: 2", ""},
        {"G2C_GetEnterData { ostrelan { } }", "serverTimestamp: 1", "ostrelan is absent"},
        {"G2C_GetEnterData { ostrelan { } }", "ostrelan { level: 3 }", ""},
        {"G2C_GetEnterData { ostrelan { level: 0 } }", "ostrelan { level: 3 }", "ostrelan.level is 3, expected 0"},
        {"G2C_GetEnterData { ostrelan { isCheckin: false } }", "ostrelan { isCheckin: true }", "isCheckin is true"},
        {"G2C_GetEnterData { items { itemsMap { key: 1 value { num: 2 } } } }",
         "items { itemsMap { key: 1 value { num: 2 } } itemsMap { key: 5 value { num: 1 } } }",
         "items.itemsMap[5] is { num: 1 }, not expected"},
        // A map names the first entry that differs by key, with both values.
        {"C2G_ItemSell { items { key: 40011 value: 2 } }", "items { key: 40011 value: 1 }",
         "items[40011] is 1, expected 2"},
        {"C2G_ItemSell { items { key: 40011 value: 2 } items { key: 40013 value: 1 } }",
         "items { key: 40013 value: 1 } items { key: 40012 value: 1 } items { key: 40011 value: 2 }",
         "items[40012] is 1, not expected"},
        {"C2G_ItemSell { items { key: 40011 value: 2 } items { key: 9 value: 1 } }", "items { key: 40011 value: 2 }",
         "items[9] is missing, expected 1"},
        {"C2G_ItemSell { items { key: 40011 value: 2 } items { key: 9 value: 1 } }",
         "items { key: 9 value: 1 } items { key: 40011 value: 2 }", ""},
        // A list compares by place: another order is the first place that differs.
        {"C2G_GatherStart { elfsKey: [1, 2] }", "elfsKey: [2, 1]", "elfsKey[0] is 2, expected 1"},
        {"C2G_GatherStart { elfsKey: [1, 2] }", "elfsKey: [1, 2, 3]",
         "elfsKey has 3 entries, expected 2: elfsKey[2] is 3, not expected"},
        {"C2G_GatherStart { elfsKey: [1, 2] }", "elfsKey: [1]",
         "elfsKey has 1 entry, expected 2: elfsKey[1] is missing, expected 2"},
        {"G2C_GetEnterData { items { itemsMap { key: 1 value { num: 2 } } } }",
         "items { itemsMap { key: 1 value { num: 2 } } }", ""},
        {"A2C_Login { token: \"guess\" }", "token: \"SECRET-XYZ\"", "token differs"},
    };
    for (const Case& c : cases) {
        // The parse gives both the message and the list of paths the script wrote. The list is
        // needed because a field written at its default, as in type: 0, cannot be told from an
        // unwritten one by its value.
        runner::NamedBody body = runner::ParseNamed(std::string("expect-sent ") + c.expectation, {}, 1,
                                                    runner::Braces::Optional);
        ASSERT_TRUE(body.ok()) << c.expectation << ": " << body.error;
        // New() makes an empty message of the same concrete type and leaves ownership to the
        // caller, so the actual text is parsed against the type the expectation named.
        std::unique_ptr<google::protobuf::Message> actual(body.message->New());
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.actual, actual.get())) << c.actual;
        std::vector<std::string> paths;
        for (const auto& p : body.written) paths.push_back(runner::PathText(p));
        // With type written as 0 and an actual 2, the path "type" is compared and the result reads
        // "type is 2, expected 0". If nothing was written, as in the third row, there is nothing
        // to compare and the result is empty.
        const std::string got = runner::CompareWritten(*body.message, *actual, paths);
        // A row that should hold needs an exactly empty result; the others look for a fragment, so
        // wording around it may change.
        if (*c.differs == '\0') EXPECT_EQ(got, "") << c.expectation;
        else EXPECT_NE(got.find(c.differs), std::string::npos) << c.expectation << " gave: " << got;
        // Neither side of a secret may leak: the actual token holds SECRET and the expected one
        // holds guess.
        EXPECT_EQ(got.find("SECRET"), std::string::npos) << got;
        EXPECT_EQ(got.find("guess"), std::string::npos) << got;
    }
}

// Strict: an error record no expect-log claimed fails the run (also after the
// last command), as does a reply the host did not deliver.
TEST_F(RunnerTest, StrictFailsOnUnclaimedErrorsAndUndeliveredReplies) {
    // The login stands on the second line, which is why the failure below names test.txt:2:1. The
    // account is refused, and that writes the error record these cases turn on.
    const std::string refused = "frames 30\nlogin 1380013800\n";
    EXPECT_TRUE(Play(refused + "frames 1\n").ok) << "without --strict the record is only printed";
    Shutdown();
    Launch(SampleLaunchOptions(true));
    Played p = Play(refused + "frames 1\n", true);
    EXPECT_FALSE(p.ok);
    // The script is well formed, so the run fails without the script being at fault.
    EXPECT_FALSE(p.scriptFault);
    EXPECT_NE(p.failure.find("written by the command at test.txt:2:1 that no expect-log claimed"), std::string::npos) << p.failure;
    // The record shows the account masked down to its last two digits, 00.
    EXPECT_NE(p.failure.find("Account: ***00"), std::string::npos) << p.failure;

    Shutdown();
    Launch(SampleLaunchOptions(true));
    // No command follows the login here, so its record can be caught only by the check at the end
    // of the run.
    p = Play(refused, true);
    EXPECT_FALSE(p.ok) << "an error of the last command counts too";

    Shutdown();
    Launch(SampleLaunchOptions(true));
    // The expect-log claims the record before the next command runs, which leaves strict mode
    // nothing to object to.
    p = Play(refused + "expect-log error Account:\nframes 1\n", true);
    EXPECT_TRUE(p.ok) << p.failure;

    p = Play("reply G2C_GetPrayData { }\n", true);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.failure.find("G2C_GetPrayData was not delivered"), std::string::npos) << p.failure;
    EXPECT_TRUE(Play("reply G2C_GetPrayData { }\n").ok);
}

// A secret input field shows only its length in a dump.
TEST_F(RunnerTest, DumpShowsASecretFieldsLengthOnly) {
    // The login window has to be up before its field can be found.
    Frames(30);
    Tavu::GameObject* g = Find(std::string(kLoginWindow) + "/field_account");
    ASSERT_TRUE(g);
    auto* field = g->GetComponent<Tavu::UI::UIInputField>();
    ASSERT_TRUE(field);
    // A raw line break would split the object over two lines of the dump, so it has to come out as
    // \x0a.
    field->text = "line\nbreak";
    Played p = Play("dump Canvas/LayoutView/UILogin\n");
    EXPECT_NE(p.out.find("{input \"line\\x0abreak\"}"), std::string::npos) << "one object a line: " << p.out;
    field->text = "13800138000";
    p = Play("dump Canvas/LayoutView/UILogin\n");
    EXPECT_NE(p.out.find("{input \"13800138000\"}"), std::string::npos) << p.out;
    // Only the flag changes, not the text: the same eleven digits that were printed in full now
    // show as 11 bytes.
    field->secret = true;
    p = Play("dump Canvas/LayoutView/UILogin\n");
    ASSERT_TRUE(p.ok) << p.failure;
    EXPECT_NE(p.out.find("{input (secret, 11 bytes)}"), std::string::npos) << p.out;
    EXPECT_EQ(p.out.find("13800138000"), std::string::npos) << p.out;
}

// Keeps a copy of the values from the latest call, so they can be examined after the script has
// ended.
struct TriggerProbe {
    Values seen;
    void On(const Values& v) { seen = v; }
};

TEST_F(RunnerTest, TriggerHandsTypedArguments) {
    TriggerProbe probe;
    const auto cb = TriggerMgr::Callback::Bind<&TriggerProbe::On>(&probe);
    TriggerMgr::AddTrigger(9001, cb);
    Played p = Play("trigger 9001 7 2.5 true \"7\"\n");
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the trigger bound to a probe that no longer exists. The same callback value is used to
    // add and to remove.
    TriggerMgr::RemoveTrigger(9001, cb);
    ASSERT_TRUE(p.ok) << p.failure;
    ASSERT_EQ(probe.seen.size(), 4u);
    EXPECT_TRUE(probe.seen[0].IsInteger() && probe.seen[0].AsInteger() == 7);
    EXPECT_TRUE(probe.seen[1].IsReal() && probe.seen[1].AsReal() == 2.5);
    EXPECT_TRUE(probe.seen[2].IsBool() && probe.seen[2].AsBool());
    EXPECT_TRUE(probe.seen[3].IsText() && probe.seen[3].AsText() == "7");
}

// The examples --help gives are checks the runner takes.
TEST_F(RunnerTest, EveryCheckExampleParses) {
    std::vector<runner::LogRecord> records;
    std::size_t seen = 0;
    // The context points at the two locals above, so they must outlive every ParseCheck call in
    // the loop.
    runner::CheckContext ctx{&records, &seen, 0};
    for (const runner::CheckSpec& spec : runner::CheckSpecs()) {
        const std::string example(spec.example);
        ASSERT_EQ(example.rfind(std::string(spec.name), 0), 0u) << example;
        // Skips the name and the one space after it: with a name of 12 characters the rest starts
        // at index 13. An example that is the bare name gives an empty rest, and the size test
        // keeps substr from going past the end.
        const std::string rest = example.size() > spec.name.size() ? example.substr(spec.name.size() + 1) : "";
        std::vector<std::string> words;
        std::istringstream in(rest);
        for (std::string w; in >> w;) words.push_back(w);
        std::string why;
        EXPECT_TRUE(runner::ParseCheck(spec, words, rest, ctx, why).has_value()) << example << ": " << why;
    }
}

// wait-until runs frames only until its check holds, none when it already does.
TEST_F(RunnerTest, WaitUntilStopsWhenTheCheckHolds) {
    const auto before = Tavu::Engine::FrameCount();
    Played p = Play("wait-until expect-scene LoginController 50\n");
    ASSERT_TRUE(p.ok) << p.failure;
    // The scene is already current, so the check holds at once and the frame count does not move.
    EXPECT_EQ(Tavu::Engine::FrameCount(), before);
    p = Play("wait-until expect-active Canvas/LayoutView/UILogin/btn_startgame true 50\nexpect-window LoginView\n");
    ASSERT_TRUE(p.ok) << p.failure;
    // The wait may use up to 50 frames; ending below that shows it stopped at the check, not at
    // the cap. The expect-window after it runs no frames.
    EXPECT_LT(Tavu::Engine::FrameCount(), before + 50);

    // After a text the cap follows only a quoted one; unquoted, the number is part of the text.
    p = Play("wait-until expect-log error \"never written\" 3\n");
    EXPECT_NE(p.failure.find("did not hold within 3 frames"), std::string::npos) << p.failure;
    p = Play("wait-until expect-log error never 3\n");
    // The unquoted 3 became part of the text, so no cap was given and the default of 600 frames
    // applied.
    EXPECT_NE(p.failure.find("within 600 frames: no error record holding \"never 3\""), std::string::npos) << p.failure;
    // The trailing 2 is taken as the cap, not as a second scene of the stack.
    p = Play("wait-until expect-scene-stack LoginController 2\n");
    EXPECT_TRUE(p.ok) << p.failure;

    struct Case {
        const char* script;
        const char* why;
    };
    // These lines are wrong as written, so they must count as script faults, unlike the waits
    // above that were valid but ran out of frames. A cap of 0 is refused just as 1.5 is.
    for (const Case& c : {Case{"wait-until expect-scene A 1.5\n", "frame cap"},
                          Case{"wait-until expect-log error \"x\" 0\n", "frame cap"},
                          Case{"wait-until expect-scene A 0\n", "frame cap"},
                          Case{"wait-until frames 3\n", "not a check: frames"},
                          Case{"wait-until expect-dot x 1\n", "whole numbers"}}) {
        p = Play(c.script);
        EXPECT_TRUE(!p.ok && p.scriptFault) << c.script;
        EXPECT_NE(p.failure.find(c.why), std::string::npos) << c.script << ": " << p.failure;
    }
}

}  // namespace
}  // namespace layer
