/*
 * Tests how a script's "open dialog" command turns the words after the dialog's name into typed
 * arguments, and which dialogs it agrees to open. A probe reader is registered under a made-up
 * dialog name; the tests look it up, try to register it twice, run the registered examples through
 * their readers and play scripts that must be refused. The reader's reason and the registered
 * usage come together in the failure a script author sees.
 */
#include <gtest/gtest.h>

#include "OpenArgs.h"
#include "Scenario.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "runner/PlayScript.h"
#include "support/LogCapture.h"
#include "support/SessionFixture.h"

namespace layer {
namespace {

struct ProbeArgs {
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// Follows the reader contract: on success it fills args and returns true; on refusal it sets why,
// leaves args alone and returns false.
bool ReadProbe(const std::vector<runner::Word>& words, ViewArgs& args, std::string& why) {
    if (words.size() != 2) {
        why = "two numbers";
        return false;
    }
    auto a = runner::WholeNumber(words[0].text, 0, 9);
    auto b = runner::WholeNumber(words[1].text, 0, 9);
    // Tests whether a number was read, not its value, so 0 is accepted while 10 or a word is
    // refused.
    if (!a || !b) {
        why = "numbers from 0 to 9";
        return false;
    }
    // The casts lose nothing, as both numbers are already known to lie in 0 to 9.
    args = ViewArgs::Of(ProbeArgs{static_cast<std::int32_t>(*a), static_cast<std::int32_t>(*b)});
    return true;
}
// Registered at namespace scope, so the tests find the entry without registering it themselves.
// The example must be one ReadProbe accepts.
RUNNER_OPEN_ARGS(RunnerOpenProbe, "A B", "open dialog RunnerOpenProbe 1 2", &ReadProbe);

TEST(RunnerOpenArgs, OneReaderADialogAndCallbacksLeaveARecord) {
    const runner::OpenArgsEntry* e = runner::FindOpenArgs("RunnerOpenProbe");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->usage, "A B");
    // The refused entry carries the usage "X", so finding "A B" afterwards shows that the first
    // registration was kept.
    EXPECT_FALSE(runner::RegisterOpenArgs({"RunnerOpenProbe", "X", "open dialog RunnerOpenProbe x", &ReadProbe}))
        << "a second reader for one dialog is refused";
    EXPECT_EQ(runner::FindOpenArgs("RunnerOpenProbe")->usage, "A B");
    EXPECT_EQ(runner::FindOpenArgs("NoSuchDialog"), nullptr);

    LogCapture log;
    runner::ScriptCallback("onEnd")();
    runner::ScriptCallbackOf<int>("onPick")(3);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "runner: callback onEnd ran"));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "runner: callback onPick ran with 3"));
}

// Every example --help gives for a typed opening is one its reader takes.
TEST(RunnerOpenArgs, EveryExampleIsReadByItsReader) {
    for (const runner::OpenArgsEntry* e : runner::OpenArgsEntries()) {
        const std::string head = "open dialog " + e->dialog;
        ASSERT_EQ(e->example.rfind(head, 0), 0u) << e->example;
        std::vector<runner::Word> words;
        std::string why;
        // Cutting off the head leaves the arguments with their leading space: for the probe " 1
        // 2", which splits into two words.
        ASSERT_TRUE(runner::SplitWords(e->example.substr(head.size()), words, why)) << e->example;
        ViewArgs args;
        EXPECT_TRUE(e->read(words, args, why)) << e->example << ": " << why;
    }
}

class RunnerOpenTest : public SessionFixture {
protected:
    using Played = runner::Played;
    static Played Play(const std::string& script) {
        runner::ScenarioOptions o;
        o.quiet = true;
        return runner::PlayScript(script, o);
    }
};

// One word reaches a reader that wants two, so its reason "two numbers" is appended to the usage
// "A B".
TEST_F(RunnerOpenTest, AReaderThatRefusesIsAScriptErrorWithItsUsage) {
    const Played p = Play("open dialog RunnerOpenProbe 1\n");
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.scriptFault);
    EXPECT_NE(p.failure.find("usage: open dialog RunnerOpenProbe A B: two numbers"), std::string::npos) << p.failure;
}

// A class the UI manager does not register is opened only when it is a pop-up
// of the host's dialog stack; any other (a developer lifecycle dialog, a class
// that does not exist) is a script error naming it, and nothing is made.
TEST_F(RunnerOpenTest, OnlyRegisteredDialogsAndHostStackPopUpsOpen) {
    for (const char* cls : {"ChainDialogA", "NormalDialogB", "NoSuchDialog"}) {
        // Made anew for each class, so an error logged for one is not counted against the next.
        LogCapture log;
        const Played p = Play(std::string("open dialog ") + cls + "\n");
        EXPECT_FALSE(p.ok) << cls;
        EXPECT_TRUE(p.scriptFault) << cls;
        EXPECT_NE(p.failure.find(std::string(cls) + " is neither a dialog the UI manager registers nor a pop-up"),
                  std::string::npos)
            << p.failure;
        // No instance and no error record: the name is turned down before the layer tries to build
        // anything.
        EXPECT_EQ(InsOfClass(cls), nullptr) << cls;
        EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), std::vector<std::string>{}) << cls;
    }
    // The opposite case, a dialog that is accepted; its object is checked after two frames.
    const Played p = Play("open dialog UIGMCommandDialog\nframes 2\nexpect-active Canvas/LayoutDialog/UIGMCommand true\n");
    EXPECT_TRUE(p.ok) << p.failure;
}

}  // namespace
}  // namespace layer
