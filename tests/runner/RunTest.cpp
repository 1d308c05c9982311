// Scenario::Run as the runner plays a script: what it echoes, and the one
// failure line naming file, line and column.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Scenario.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIInputField.h"
#include "support/LayerFixture.h"

namespace runner {
namespace {

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { layer::Launch(layer::SampleLaunchOptions(true)); }
    void TearDown() override { layer::Shutdown(); }

    struct Played {
        bool ok;
        bool scriptFault;
        std::string out;
    };
    static Played Play(const std::string& script, bool quiet = false) {
        std::ostringstream out;
        ScenarioOptions options;
        options.out = &out;
        options.quiet = quiet;
        Scenario scenario(options);
        std::istringstream in(script);
        const bool ok = scenario.Run(in, "s.txt");
        return {ok, scenario.ScriptFault(), out.str()};
    }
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

}  // namespace
}  // namespace runner
