// Scenario::Run as the runner plays a script: what it echoes, and the one
// failure line naming file, line and column.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Scenario.h"
#include "host/Engine.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/UI/UIInputField.h"
#include "runner/PlayScript.h"
#include "support/LayerFixture.h"
#include "util/tavu/enum/Opcode.h"

namespace runner {
namespace {

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { layer::Launch(layer::SampleLaunchOptions(true)); }
    void TearDown() override { layer::Shutdown(); }

    static Played Play(const std::string& script, bool quiet = false) {
        ScenarioOptions options;
        options.quiet = quiet;
        return Play(script, options);
    }
    static Played Play(const std::string& script, const ScenarioOptions& options) {
        return PlayScript(script, options, "s.txt");
    }
    static bool Holds(const Played& p, const std::string& text) { return p.out.find(text) != std::string::npos; }
};

TEST_F(RunTest, AFailureNamesFileLineAndColumnOnceWithTheCommandShownOnce) {
    // A body's fault is reported where it lies, not where the command starts.
    Played p = Play("frames 1\n  reply G2C_GetEnterData {\n    serverTimestamp: x\n  }\n");
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.scriptFault);
    EXPECT_NE(p.out.find("\ns.txt:3:22: script error: the body of G2C_GetEnterData does not parse"), std::string::npos)
        << p.out;

    // Quiet: no echo, so the failure shows the command, shortened, once.
    const std::string longText(500, 'x');
    p = Play("expect-active Canvas/" + longText + " true\n", true);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.scriptFault);
    EXPECT_EQ(p.out.rfind("s.txt:1:1: FAILED: ", 0), 0u) << p.out;
    EXPECT_NE(p.out.find("\n  in: expect-active Canvas/xxx"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("... (" + std::to_string(longText.size() + 26) + " bytes)"), std::string::npos) << p.out;
}

TEST_F(RunTest, NothingToPlayIsAScriptError) {
    for (const std::string script : {"", "# only a comment\n\n   \n"}) {
        const Played p = Play(script);
        EXPECT_FALSE(p.ok);
        EXPECT_TRUE(p.scriptFault);
        EXPECT_EQ(p.out, "s.txt:1:1: script error: the script holds no command\n") << script;
    }
}

TEST_F(RunTest, TextTypedIntoASecretFieldIsEchoedAsItsLength) {
    const std::string field = "Canvas/LayoutView/UILogin/field_account";
    Played p = Play("wait-until expect-active " + field + " true 60\n");
    ASSERT_TRUE(p.ok) << p.out;
    auto* input = Tavu::GameObject::FindByPath(field)->GetComponent<Tavu::UI::UIInputField>();
    ASSERT_NE(input, nullptr);
    input->secret = true;
    p = Play("type " + field + " SECRET-CODE\ntype " + field + " \"SECRET two\"\n");
    EXPECT_TRUE(p.ok) << p.out;
    EXPECT_EQ(p.out.find("SECRET"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("> type " + field + " *** (11 bytes)\n"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("> type " + field + " *** (10 bytes)\n"), std::string::npos) << p.out;
    EXPECT_EQ(input->text, "SECRET two");
}

// A check or an input at a path that names nothing fails whatever it
// expects, naming the first missing segment and what stands there.
TEST_F(RunTest, APathThatNamesNothingFailsNamingTheMissingSegment) {
    auto probe = Tavu::GameObject::Create("Probe");
    for (const char* name : {"Cell", "Cell", "Title"}) Tavu::GameObject::Create(name, probe.get());
    struct Case {
        std::string script;
        std::string failure;  // empty: holds
    };
    const std::vector<Case> cases = {
        {"expect-active Canvas/LayoutView/UILogin_Typo false\n",
         "FAILED: no object at Canvas/LayoutView/UILogin_Typo: `UILogin_Typo` is not a child of `Canvas/LayoutView` "
         "(its children: "},
        {"wait-until expect-active Probe/Titel false 3\n",
         "did not hold within 3 frames: no object at Probe/Titel: `Titel` is not a child of `Probe` (its children: "
         "Cell[1..2], Title)"},
        {"expect-active Probe/Cell[3] true\n", "`Cell[3]` is not a child of `Probe` (its children: Cell[1..2], Title)"},
        {"expect-active Probe/Cell/Deeper false\n", "`Deeper` is not a child of `Probe/Cell` (it has no children)"},
        {"click Prob/Cell\n", "no object at Prob/Cell: `Prob` is not a root (the roots: "},
        {"expect-text Probe//Title x\n", "an empty segment follows `Probe`"},
        {"expect-absent Probe/Cell[2]\n", "an object stands at Probe/Cell[2] (active)"},
        {"expect-absent Probe/Cell[3]\nexpect-active Probe/Cell[2] true\nexpect-active Probe/Title/ true\n", ""},
    };
    for (const Case& c : cases) {
        const Played p = Play(c.script, true);
        if (c.failure.empty()) {
            EXPECT_TRUE(p.ok) << c.script << p.out;
            continue;
        }
        EXPECT_FALSE(p.ok) << c.script;
        EXPECT_FALSE(p.scriptFault) << c.script;
        EXPECT_TRUE(Holds(p, c.failure)) << c.script << p.out;
    }
    probe->Destroy();
}

// A dump shows the index a path gives each child of a shared name, under a
// line saying what its marks mean.
TEST_F(RunTest, DumpShowsTheIndexOfRepeatedNamesUnderALegend) {
    auto probe = Tavu::GameObject::Create("Probe");
    for (const char* name : {"Cell", "Title", "Cell"}) Tavu::GameObject::Create(name, probe.get());
    probe->children()[2]->SetActive(false);
    const Played p = Play("dump Probe\n", true);
    ASSERT_TRUE(p.ok) << p.out;
    EXPECT_EQ(p.out.rfind("# NAME[n]: the n-th child of that name (from 1)", 0), 0u)
        << "printed under --quiet: " << p.out;
    EXPECT_TRUE(Holds(p, "\nProbe\n  Cell[1]\n  Title\n  Cell[2] [inactive]\n")) << p.out;
    probe->Destroy();
}

// Names a check takes are known ones: a misspelt scene or window is the
// script's fault, not an expectation that failed.
TEST_F(RunTest, UnknownSceneAndWindowNamesAreScriptErrors) {
    for (const char* script : {"expect-scene LobyController\n", "expect-scene-stack LoginController Lobby\n",
                               "expect-window LobbyVeiw\n", "wait-until expect-window LobbyVeiw 3\n"}) {
        const Played p = Play(script, true);
        EXPECT_TRUE(!p.ok && p.scriptFault) << script << p.out;
        EXPECT_TRUE(Holds(p, "not a scene: ") || Holds(p, "not a window class: LobbyVeiw")) << p.out;
    }
    const Played p = Play("expect-scene LobbyController\n", true);
    EXPECT_TRUE(!p.ok && !p.scriptFault) << "a known scene that is not current fails as an expectation: " << p.out;
    EXPECT_TRUE(Play("wait-until expect-window LoginView 60\nexpect-scene LoginController\n", true).ok);
}

// A click a dialog drops while it opens or closes is named under its
// command; expect-dialog ready waits until the dialog takes input.
TEST_F(RunTest, AnIgnoredClickIsNamedAndReadyWaitsForInput) {
    const std::string confirm = "click Canvas/LayoutDialog/UITipPopup/confirmBtn\n";
    Played p = Play("open dialog UIMessageChoose\n" + confirm + "expect-dialog UIMessageChoose open\n");
    ASSERT_TRUE(p.ok) << p.out;
    EXPECT_TRUE(Holds(p, "> " + confirm + "  (ignored: UIMessageChoose is still opening)\n")) << p.out;

    p = Play("expect-dialog UIMessageChoose ready\n", true);
    EXPECT_TRUE(!p.ok && !p.scriptFault);
    EXPECT_TRUE(Holds(p, "FAILED: UIMessageChoose is still opening")) << p.out;

    p = Play("wait-until expect-dialog UIMessageChoose ready 60\n" + confirm +
             "expect-dialog UIMessageChoose closed\n");
    ASSERT_TRUE(p.ok) << p.out;
    EXPECT_FALSE(Holds(p, "(ignored")) << "a ready dialog takes the click: " << p.out;

    p = Play("open dialog UIMessageChoose\nwait-until expect-dialog UIMessageChoose ready 60\n"
             "close dialog UIMessageChoose\n" + confirm);
    ASSERT_TRUE(p.ok) << p.out;
    EXPECT_TRUE(Holds(p, "(ignored: UIMessageChoose is closing)\n")) << p.out;
    EXPECT_FALSE(Holds(p, "(ignored: UIMessageChoose is still opening)")) << p.out;
}

// Strict mode checks what the layer writes while it shuts down after the
// last command; that failure, as every other, names a line: the last command's.
TEST_F(RunTest, StrictChecksTheRecordsOfTheShutdown) {
    ScenarioOptions o;
    o.quiet = true;
    o.strict = true;
    int shutdowns = 0;
    o.shutdown = [&shutdowns] {
        ++shutdowns;
        Tavu::LogMgr::LgError("Probe.OnDestroy: gone");
    };
    Played p = Play("frames 1\n# the end\nframes 2\n", o);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.scriptFault);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(p.out,
              "s.txt:3:1: FAILED: at the end: strict: an error record written by the layer's shutdown after the last "
              "command that no expect-log claimed: \"Probe.OnDestroy: gone\"\n");

    // The last command's own records are named as its (an account the login window refuses).
    p = Play("frames 30\nlogin 1380013800\n", o);
    EXPECT_EQ(p.out.rfind("s.txt:2:1: FAILED: at the end: strict: an error record written by the command at "
                          "s.txt:2:1",
                          0),
              0u)
        << p.out;
    EXPECT_EQ(shutdowns, 1) << "no shutdown after a failure of the last command's records";

    o.strict = false;
    EXPECT_TRUE(Play("frames 1\n", o).ok);
    EXPECT_EQ(shutdowns, 2);
}

// An expect-log that finds nothing lists what was written instead.
TEST_F(RunTest, AMissingRecordListsTheRecordsWrittenSinceTheLastCommand) {
    Played p = Play("frames 30\nlogin 1380013800\nexpect-log error the account was taken\n", true);
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(Holds(p, "FAILED: no error record holding \"the account was taken\" since the last command ("))
        << p.out;
    EXPECT_TRUE(Holds(p, " written since it: ")) << p.out;
    EXPECT_TRUE(Holds(p, "; E ") || Holds(p, ": E ")) << p.out;
    EXPECT_TRUE(Holds(p, "Account: ***00")) << "the refused account shows masked, as the layer wrote it: " << p.out;

    p = Play("frames 0\nexpect-log info anything\n", true);
    EXPECT_TRUE(Holds(p, "since the last command (no record was written since it)")) << p.out;
}

// wait-until expect-sent runs frames until the next request goes out, then
// compares it as expect-sent does.
TEST_F(RunTest, WaitUntilExpectSentWaitsForTheRequest) {
    // A request that goes out at the start of a later frame.
    struct Later {
        static void Send(int frames) {
            if (frames > 0) return Tavu::Engine::Defer([frames] { Send(frames - 1); });
            Pyrell::LoginHelper::SendMessage(layer::Enum::OpcodeNumber(layer::Enum::Opcode::C2G_GetTownData), "");
        }
    };
    // Each script starts with no request sent.
    auto sendLater = [](int frames) {
        Pyrell::LoginHelper::ClearSent();
        Later::Send(frames);
    };
    sendLater(5);
    Played p = Play("wait-until expect-sent C2G_GetTownData { } 30\n", true);
    EXPECT_TRUE(p.ok) << p.out;
    sendLater(5);
    p = Play("wait-until expect-sent C2G_GetTownData 3\n", true);
    EXPECT_TRUE(Holds(p, "FAILED: expect-sent did not hold within 3 frames: nothing more was sent")) << p.out;
    sendLater(5);
    p = Play("frames 5\nwait-until expect-sent C2G_ShopBuy\n", true);
    EXPECT_TRUE(Holds(p, "FAILED: the next request sent is C2G_GetTownData")) << p.out;
    p = Play("wait-until expect-sent C2G_GetTownData 0\n", true);
    EXPECT_TRUE(p.scriptFault && Holds(p, "a frame cap is a whole number from 1")) << p.out;
}

// A refused or failed line shows its secrets as a successful one does: in
// the echo, and in the failure's "in:" line under --quiet.
TEST_F(RunTest, RefusedAndFailedLinesShowSecretsAsTheirLength) {
    const char* scripts[] = {
        "reply A2C_Login <token: \"SECRET-angle\">\n",
        "reply A2C_Login token: \"SECRET-unbraced\"\n",
        "login 13800138000 A2C_Login <token: 'SECRET-login'>\n",
        "expect-sent C2G_Gift code: SECRET-gift\n",
        "type Canvas/LayoutView/UILogin/field_gift SECRET-typed\n",
    };
    for (const bool quiet : {false, true}) {
        for (const char* script : scripts) {
            const Played p = Play(script, quiet);
            EXPECT_FALSE(p.ok) << script;
            EXPECT_EQ(p.out.find("SECRET"), std::string::npos) << p.out;
            EXPECT_TRUE(Holds(p, "***")) << "the line is still shown, its secret as its length: " << p.out;
        }
    }
}

// The secret scan of a body that does not parse takes one pass over it
// (it took 31 s for 40,000 fields when each value was found from the start).
TEST_F(RunTest, ABodyThatDoesNotParseIsScannedInOnePass) {
    std::string fields;
    for (int i = 0; i < 40000; ++i) fields += "  nosuch" + std::to_string(i) + ": 1\n";
    const auto start = std::chrono::steady_clock::now();
    for (const std::string name : {"A2C_Login", "A2C_Logn"}) {
        const Played p = Play("reply " + name + " {\n" + fields + "  token: \"SECRET\"\n}\n");
        EXPECT_TRUE(!p.ok && p.scriptFault);
        EXPECT_EQ(p.out.find("SECRET"), std::string::npos);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
}  // namespace runner
