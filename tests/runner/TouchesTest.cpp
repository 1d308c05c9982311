#include <gtest/gtest.h>

#include "Scenario.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "runner/PlayScript.h"
#include "support/SessionFixture.h"

namespace layer {
namespace {

// The runner's input lands where a finger would: a button under a veil that
// takes touches over the whole screen is not reached, the veil is, and the
// echo says so.
class RunnerTouchesTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Tavu::GameObject* button =
            Tavu::GameObject::Create("btn", DefaultSceneObjectInfo::LayoutViewTrans->gameObject()).get();
        Tavu::UIEventListener::Get(button)->OnClick([this](Tavu::UIEventListener*) { ++buttonClicks; });
        veil = Tavu::GameObject::Create("veil", DefaultSceneObjectInfo::LayoutDialogTrans->gameObject()).get();
        picture = veil->AddComponent<Tavu::UI::UIImage>();
        veil->AddComponent<Tavu::UI::FullScreenRect>();
        Tavu::UIEventListener::Get(veil)->OnClick([this](Tavu::UIEventListener*) { ++veilClicks; });
    }
    static std::string Play(const std::string& script) {
        const runner::Played p = runner::PlayScript(script, {});
        EXPECT_TRUE(p.ok) << p.failure << "\n" << p.out;
        return p.out;
    }

    Tavu::GameObject* veil = nullptr;
    Tavu::UI::UIImage* picture = nullptr;
    int buttonClicks = 0, veilClicks = 0;
};

TEST_F(RunnerTouchesTest, ACoveredTapOrPressGoesToWhatCoversItAndTheEchoSaysSo) {
    std::string out = Play("click Canvas/LayoutView/btn\n");
    EXPECT_NE(out.find("  (covered: the tap went to Canvas/LayoutDialog/veil)\n"), std::string::npos) << out;
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(veilClicks, 1);

    // A press held across commands: its up goes where its down went.
    out = Play("touch Canvas/LayoutView/btn down\ntouch Canvas/LayoutView/btn up\n");
    EXPECT_NE(out.find("(covered: the touch went to Canvas/LayoutDialog/veil)"), std::string::npos) << out;
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(veilClicks, 2);

    // The scene's own tap lands on the veil too.
    out = Play("tap-scene SceneRoot\n");
    EXPECT_NE(out.find("(covered: the tap went to Canvas/LayoutDialog/veil)"), std::string::npos) << out;
    EXPECT_EQ(veilClicks, 3);

    // With its picture off the veil takes nothing.
    picture->enabled = false;
    out = Play("click Canvas/LayoutView/btn\ntouch Canvas/LayoutView/btn down\ntouch Canvas/LayoutView/btn up\n");
    EXPECT_EQ(out.find("covered"), std::string::npos) << out;
    EXPECT_EQ(buttonClicks, 2);
    EXPECT_EQ(veilClicks, 3);
}

}  // namespace
}  // namespace layer
