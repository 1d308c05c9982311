// The first-entry episode: its steps on their own timers, the stove and the
// witch when they are there, the guide record when the story starts, the
// lobby window hidden from open to close, and a lobby left midway.
#include <gtest/gtest.h>

#include "client/login.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/BlackCurtainLoadingView.h"
#include "system/Lobby/GameFirstEpisode.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Lobby/LobbyScene.h"
#include "system/Lobby/LobbySceneItem.h"
#include "system/Lobby/LobbyView.h"
#include "system/Story/StoryController.h"
#include "system/Story/StoryDialog.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::lobbytest {
namespace {

using Step = Enum::GameFirstEpisode;
using Enum::Opcode;

// A new player (guide step 1); the stove stands at workshop 1 unless left out.
std::string NewPlayer(bool stove = true) {
    return std::string(R"pb(
        serverTimestamp: 1700000000000
        items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } }
        ostrelan { level: 5 guideID: 1 isCheckin: true workshopDecorates { key: 2 value: 80003 } )pb") +
           (stove ? "workshopDecorates { key: 1 value: 80001 } }" : "}");
}

class FirstEpisodeTest : public LobbyFixture {
protected:
    void Open(bool stove = true) {
        EnterLobby(NewPlayer(stove));
        Frames(1);  // the controller's Start opens the episode
        ASSERT_NE(GameFirstEpisode::Ins, nullptr);
        ep = GameFirstEpisode::Ins;
        ASSERT_EQ(ep->ViewState, BaseView::Show);
    }
    // Frames until the episode reaches a step; the seconds it took.
    double Until(Step step, double limit = 10) {
        double t = 0;
        while (ep->step != step && t < limit) {
            Frames(1);
            t += 1.0 / 60;
        }
        EXPECT_EQ(ep->step, step);
        return t;
    }
    std::size_t GuideRecords() const {
        std::size_t n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages())
            if (m.opcode == Enum::OpcodeNumber(Opcode::C2G_GuideRecord)) ++n;
        return n;
    }
    static Tavu::GameObject* Window() { return LobbyView::Ins ? LobbyView::Ins->sceneObject.get() : nullptr; }
    GameFirstEpisode* ep = nullptr;
};

TEST_F(FirstEpisodeTest, StepsRunOnTheirOwnTimersThenTheWindowComesBack) {
    Open();
    // Opened by the controller's Start; a frame or two counted since.
    EXPECT_EQ(ep->step, Step::fade);
    EXPECT_NEAR(ep->timer, 2, 2.5 / 60);
    ASSERT_NE(BlackCurtainLoadingView::Ins, nullptr);
    EXPECT_EQ(BlackCurtainLoadingView::Ins->ViewState, BaseView::Show);
    EXPECT_NEAR(BlackCurtainLoadingView::Ins->delayTime, 1, 2.5 / 60);
    EXPECT_EQ(BlackCurtainLoadingView::Ins->fadeTime, 2);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->activeSelf());

    // The stove after 2 s, with a fresh 0.83 s: the fade's overshoot is dropped.
    EXPECT_NEAR(Until(Step::potAni), 2, 2.0 / 60);
    EXPECT_DOUBLE_EQ(ep->timer, 0.83);
    auto* stove = dynamic_cast<LobbySceneStoveItem*>(LobbyScene::Ins->GetSceneItem(Enum::FunctionType::FtAlchemy));
    ASSERT_NE(stove, nullptr);
    EXPECT_EQ(stove->ani_stove->CurrentState(), "guozizha");

    // The witch for her clip's length.
    EXPECT_NEAR(Until(Step::ostrelanAni), 0.83, 2.0 / 60);
    EXPECT_EQ(LobbyScene::Ins->monv->CurrentState(), "monvdonghuajiaoheihei");
    EXPECT_DOUBLE_EQ(ep->timer, 1.2);
    EXPECT_EQ(GuideRecords(), 0u);

    // The story: the guide record goes out as it starts, the story dialog
    // opens with the guide's story, and the step lasts the dialog's fade
    // times (0.5 s in, 0.5 s out).
    EXPECT_NEAR(Until(Step::story), 1.2, 2.0 / 60);
    ASSERT_EQ(GuideRecords(), 1u);
    EXPECT_EQ(LastRequest<Veltara::C2G_GuideRecord>().guideid(), 1);
    ASSERT_NE(StoryDialog::Ins, nullptr);
    EXPECT_EQ(StoryDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(StoryController::Story, "10001");
    EXPECT_FALSE(Window()->activeSelf());
    EXPECT_NEAR(Until(Step::close), 1.0, 2.0 / 60);
    EXPECT_EQ(ep->ViewState, BaseView::Hide);
    EXPECT_TRUE(Window()->activeSelf());
    // Its open clip was cut short by the hide: it plays again and ends, so the window takes input.
    Seconds(0.5);
    EXPECT_TRUE(LobbyView::Ins->CanInteract());
    // The episode was never the manager's: its queue waits for nothing.
    EXPECT_EQ(UIManager::Ins->drainState(), UIManager::DrainState::Ended);
    Seconds(2);
    EXPECT_EQ(GuideRecords(), 1u);
    EXPECT_EQ(ep->step, Step::close);
}

TEST_F(FirstEpisodeTest, WithoutTheStoveTheStoryComesAtTwoSecondsAndTheWitchWaits) {
    Open(false);
    EXPECT_NEAR(Until(Step::story), 2, 2.0 / 60);
    EXPECT_EQ(GuideRecords(), 1u);
    EXPECT_TRUE(LobbyScene::Ins->monv->played.empty());
}

TEST_F(FirstEpisodeTest, WithoutTheWitchTheStoryComesTheFrameAfterTheStove) {
    Open();
    Tavu::QZ::Destroy(LobbyScene::Ins->monv->gameObject());
    Until(Step::potAni);
    const double stove = Until(Step::ostrelanAni);
    // The negative timer is kept: the story is the very next frame.
    EXPECT_LT(ep->timer, 0);
    Frames(1);
    EXPECT_EQ(ep->step, Step::story);
    EXPECT_NEAR(stove, 0.83, 2.0 / 60);
}

TEST_F(FirstEpisodeTest, AGuideStepWithoutARowStillRecordsTheStep) {
    Open();
    GameData::Player->GuideID = 7;
    log.Clear();
    Until(Step::story);
    ASSERT_EQ(GuideRecords(), 1u);
    EXPECT_EQ(LastRequest<Veltara::C2G_GuideRecord>().guideid(), 7);
    const Lines errors = Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "GameFirstEpisode.SetStep: no guide row for step 7"),
              errors.end());
    Until(Step::close);
}

TEST_F(FirstEpisodeTest, StoryStepLastsTheStoryDialogsFadeTimes) {
    GameFirstEpisode::StoryFadeTimes = [] { return 1.5; };
    Open();
    Until(Step::story);
    EXPECT_EQ(ep->timer, 1.5);
    EXPECT_NEAR(Until(Step::close), 1.5, 2.0 / 60);
    GameFirstEpisode::StoryFadeTimes = nullptr;
}

TEST_F(FirstEpisodeTest, LeavingTheLobbyMidwayCountsTheSceneAndWindowAsMissing) {
    Open();
    Until(Step::potAni);
    ToTown();
    EXPECT_EQ(LobbyScene::Ins, nullptr);
    log.Clear();
    // Whatever is left of the episode runs without the scene or the window.
    Seconds(3);
    if (GameFirstEpisode::Ins && GameFirstEpisode::Ins->ViewState == BaseView::Show) Until(Step::close);
    EXPECT_LE(GuideRecords(), 1u);
    for (const auto& e : Errors()) EXPECT_EQ(e.find("GameFirstEpisode"), std::string::npos) << e;
}

TEST_F(FirstEpisodeTest, AnEntryWhileItStillRunsStartsItAgainWithOneInstance) {
    Open();
    Until(Step::potAni);
    for (int i = 0; i < 3; ++i) {
        ToTown();
        ToScene("LobbyController");
        Frames(1);
        EXPECT_EQ(ep->step, Step::fade) << i;
    }
    Seconds(1);
    Tavu::GameObject* layer = DefaultSceneObjectInfo::LayoutDialogTrans->gameObject();
    std::size_t instances = 0;
    for (const auto& child : layer->children())
        if (!child->destroyed() && child->name() == "GameFirstEpisode") ++instances;
    EXPECT_EQ(instances, 1u);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->activeSelf());
}

TEST_F(FirstEpisodeTest, TheReplySetsTheNextStepAndTheNextEntryHasNoEpisode) {
    Open();
    Until(Step::story);
    Veltara::G2C_GuideRecord reply;
    reply.set_guideid(2);
    ASSERT_TRUE(Deliver(reply));
    EXPECT_EQ(GameData::Player->GuideID, 2);
    Until(Step::close);
    ToTown();
    ToScene("LobbyController");
    Frames(2);
    EXPECT_NE(GameFirstEpisode::Ins->step, Step::fade);
    EXPECT_EQ(GuideRecords(), 1u);
}

}  // namespace
}  // namespace layer::lobbytest
