// The lobby scene and its items: decorations placed from the player's
// choices, the function map with its replacement guard, tap routing, the
// camera focus, the twinkle, the label switch, bad input, and teardown.
#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/SoundManager.h"
#include "system/ComController/InputHelper.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbyScene.h"
#include "system/Lobby/LobbySceneItem.h"
#include "system/Town/NpcController.h"
#include "system/Town/NpcDialog.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::lobbytest {
namespace {

using Tavu::LogLevel;
namespace Ft = Enum::FunctionType;

// Level 5; stove 80001, gathering 80003, the town 80006, decoration 80008 (task 2, not done).
std::string Decorated() {
    return R"pb(
        serverTimestamp: 1700000000000
        ostrelan { level: 5 guideID: 2 isCheckin: true
                   workshopDecorates { key: 1 value: 80001 } workshopDecorates { key: 2 value: 80003 }
                   workshopDecorates { key: 3 value: 80006 } workshopDecorates { key: 4 value: 80008 } }
        items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } }
        tasks { tasksMap { key: 1 value { state: 2 value: 0 } } }
    )pb";
}

class LobbySceneTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        baseTaps_ = InputHelper::Listeners().size();
        EnterLobby(Decorated());
        ASSERT_NE(LobbyScene::Ins, nullptr);
        scene = LobbyScene::Ins;
        Frames(1);  // the items start: their labels go up
        log.Clear();
    }
    static Tavu::GameObject* Anchor(int ws) { return LobbyScene::Ins->WorkshopAnchor(ws)->gameObject(); }
    static Tavu::Vector3 Cam() { return DefaultSceneObjectInfo::MainCam->position(); }
    static std::size_t Listeners(Enum::TriggerMgr id) {
        const auto* list = TriggerMgr::ListOf(static_cast<int>(id));
        return list ? list->size() : 0;
    }
    LobbyScene* scene = nullptr;
    std::size_t baseTaps_ = 0;
};

TEST_F(LobbySceneTest, WakePlacesTheChosenDecorationsUnderTheirAnchors) {
    struct Case {
        int workshop;
        const char* prefab;
        std::int32_t func;
    };
    for (const Case& c : {Case{1, "80001", Ft::FtAlchemy}, Case{2, "80003", Ft::FtGather},
                          Case{3, "80006", Ft::FtTown}, Case{4, "80008", Ft::FtDecorate}}) {
        Tavu::GameObject* anchor = Anchor(c.workshop);
        ASSERT_EQ(anchor->children().size(), 1u) << c.workshop;
        Tavu::GameObject* deco = anchor->children()[0].get();
        EXPECT_EQ(deco->name(), c.prefab);
        EXPECT_EQ(deco->transform()->position(), anchor->transform()->position()) << c.workshop;
        LobbySceneItem* item = scene->GetDecorateScriptObj(c.workshop);
        ASSERT_NE(item, nullptr) << c.workshop;
        EXPECT_EQ(item->WorkShopId, c.workshop);
        EXPECT_EQ(scene->GetSceneItem(c.func), item) << c.workshop;
    }
    EXPECT_NE(dynamic_cast<LobbySceneStoveItem*>(scene->GetSceneItem(Ft::FtAlchemy)), nullptr);
    // The town is open at level 5: its marker shows.
    auto* town = dynamic_cast<LobbySceneTownItem*>(scene->GetSceneItem(Ft::FtTown));
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->tran_lockTip->activeSelf());
    // Titles for all but the town, a bubble for gathering only.
    EXPECT_TRUE(scene->GetSceneItem(Ft::FtAlchemy)->NeedShowName());
    EXPECT_FALSE(town->NeedShowName());
    EXPECT_TRUE(scene->GetSceneItem(Ft::FtGather)->NeedShowTipBubble());
    EXPECT_FALSE(scene->GetSceneItem(Ft::FtAlchemy)->NeedShowTipBubble());
    // The camera starts at the default position, bounded by the 40 x 10 backdrop.
    EXPECT_EQ(Cam(), (Tavu::Vector3{0, 0, -10}));
    ASSERT_TRUE(scene->HomeCamra && scene->HomeCamra->Rect);
    EXPECT_EQ(scene->HomeCamra->Rect->x, 20);
    EXPECT_EQ(scene->HomeCamra->Rect->y, 5);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LobbySceneTest, ReplacedDecorationOfTheSameFunctionLeavesTheMapOnTheNewItem) {
    LobbySceneItem* old = scene->GetSceneItem(Ft::FtAlchemy);
    const std::size_t labels = LobbyItemUIView::Ins->Count();
    TriggerMgr::Trigger(Enum::TriggerMgr::LobbyDecorateChange, {1, 80002});
    LobbySceneItem* now = scene->GetSceneItem(Ft::FtAlchemy);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_EQ(Anchor(1)->children().back()->name(), "80002");
    EXPECT_EQ(now->WorkShopId, 1);
    Frames(1);  // the new item starts: its labels replace the old ones
    EXPECT_EQ(LobbyItemUIView::Ins->Count(), labels);

    // A late teardown of an earlier item keeps the successor's entry.
    scene->UnregisterSceneItem(Ft::FtAlchemy, old);
    EXPECT_EQ(scene->GetSceneItem(Ft::FtAlchemy), now);
    scene->UnregisterSceneItem(std::nullopt, now);
    EXPECT_EQ(scene->GetSceneItem(Ft::FtAlchemy), now);
    scene->UnregisterSceneItem(Ft::FtAlchemy, now);
    EXPECT_EQ(scene->GetSceneItem(Ft::FtAlchemy), nullptr);
    scene->RegisterSceneItem(std::nullopt, now);
    EXPECT_TRUE(scene->SceneItemDic.empty() || !scene->SceneItemDic.count(Ft::FtAlchemy));
}

TEST_F(LobbySceneTest, BadDecorationInputNamesTheIdAndChangesNothing) {
    Anchor(4)->Destroy();
    struct Case {
        Values args;
        const char* error;
    };
    for (const Case& c : {
             Case{{1, 80003}, "LobbyScene.ChangeDecorate: decoration 80003 is not in the row of workshop 1"},
             Case{{9, 80001}, "LobbyScene.ChangeDecorate: no workshop row for 9"},
             Case{{4, 80007}, "LobbyScene.ChangeDecorate: the scene has no anchor for workshop 4"},
             Case{{1}, "LobbyScene.ChangeDecorate: a workshop and a decoration id are needed"},
         }) {
        log.Clear();
        TriggerMgr::Trigger(Enum::TriggerMgr::LobbyDecorateChange, c.args);
        ASSERT_FALSE(Errors().empty()) << c.error;
        EXPECT_EQ(Errors().back(), c.error);
        EXPECT_EQ(Anchor(1)->children().size(), 1u);
        EXPECT_EQ(Anchor(1)->children()[0]->name(), "80001");
    }
}

TEST_F(LobbySceneTest, TapsFollowTheRulesInOrder) {
    auto& sound = Veltara::SoundManager::Instance();

    // A locked function: the lock message, no jump.
    InputHelper::OnClick(Anchor(4)->children()[0].get());
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text.rfind("Locked: ", 0), 0u) << UITipsDialog::Ins->Text->text;
    EXPECT_EQ(log.Messages(LogLevel::Warning), Lines{}) << log.Messages(LogLevel::Warning).front();
    const std::size_t effects = sound.effects.size();

    // The witch: her tap clip and sound.
    InputHelper::OnClick(scene->mini.get());
    EXPECT_EQ(scene->monv->CurrentState(), "monvdonghuajiaohu");
    ASSERT_EQ(sound.effects.size(), effects + 1);
    const auto& fx = sound.effects.back();
    EXPECT_EQ(fx.path, "sounds/sfx_ig_se_female_adult_realize01.wav");
    EXPECT_EQ(fx.volume, 1);
    EXPECT_FALSE(fx.playIfQuiet);
    EXPECT_TRUE(fx.stopPre);

    // An item without a function, and any other object: nothing.
    LobbySceneItem* gather = scene->GetSceneItem(Ft::FtGather);
    gather->FuncId.reset();
    InputHelper::OnClick(gather->sceneObject.get());
    InputHelper::OnClick(Anchor(1));
    EXPECT_EQ(sound.effects.size(), effects + 1);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 0u);

    // The NPC figure, then an unlocked function: one jump each. The figure's
    // NPC lives in the workshop: his dialog opens here, with his greeting.
    InputHelper::OnClick(scene->paxiumu.get());
    EXPECT_NE(NpcDialog::Ins, nullptr);
    EXPECT_EQ(NpcController::CfgID, LobbyScene::kNpcOfFigure);
    InputHelper::OnClick(scene->GetSceneItem(Ft::FtAlchemy)->sceneObject.get());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (Lines{"JumpToNpc: 7000002", "StoryController:Init: 21101 rows 147,148", "JumpToFunc: 409",
                     "JumpToController: MetallurgyController"}));
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(LobbySceneTest, CameraFocusKeepsYAndZAndStopsAtTheBackdrop) {
    DefaultSceneObjectInfo::MainCam->localPosition = {0, 0.5, -12};
    TriggerMgr::Trigger(Enum::TriggerMgr::LobbyCamFocus, {2});
    EXPECT_EQ(Cam(), (Tavu::Vector3{-5, 0.5, -12}));
    // Workshop 4 stands at 18.5, past the bound: half the backdrop less half the view.
    TriggerMgr::Trigger(Enum::TriggerMgr::LobbyCamFocus, {4});
    EXPECT_DOUBLE_EQ(Cam().x, 20 - scene->HomeCamra->camSizeX);
    EXPECT_EQ(Cam().y, 0.5);
    TriggerMgr::Trigger(Enum::TriggerMgr::LobbyCamFocus, {});
    EXPECT_EQ(Cam(), (Tavu::Vector3{0, 0, -10}));
}

TEST_F(LobbySceneTest, TwinkleLoopsFromTheStartAndEndsFromTheEnd) {
    Tavu::Animation* ani = scene->GetDecorateScriptObj(2)->ani.get();
    ASSERT_NE(ani, nullptr);
    TriggerMgr::Trigger(Enum::TriggerMgr::DecoTwinkle, {2, false});
    ASSERT_EQ(ani->played.size(), 1u);
    EXPECT_EQ(ani->played[0].clip, "twinkle");
    EXPECT_EQ(ani->played[0].normalizedTime, 0);
    EXPECT_EQ(ani->played[0].speed, 1.5);
    EXPECT_EQ(ani->played[0].wrap, Tavu::WrapMode::Loop);
    Seconds(3);
    EXPECT_TRUE(ani->isPlaying());

    TriggerMgr::Trigger(Enum::TriggerMgr::DecoTwinkle, {2, true});
    ASSERT_EQ(ani->played.size(), 2u);
    EXPECT_EQ(ani->played[1].normalizedTime, 1);
    EXPECT_FALSE(ani->played[1].speed);
    EXPECT_FALSE(ani->played[1].wrap);
    Frames(1);
    EXPECT_FALSE(ani->isPlaying());

    // Without a workshop nothing plays.
    TriggerMgr::Trigger(Enum::TriggerMgr::DecoTwinkle, {});
    EXPECT_EQ(ani->played.size(), 2u);
}

TEST_F(LobbySceneTest, NameLabelsHideAndShowAtOnce) {
    Tavu::GameObject* labels = LobbyItemUIView::Ins->sceneObject.get();
    ASSERT_NE(labels, nullptr);
    TriggerMgr::Trigger(Enum::TriggerMgr::SceneNameShowHide, {false});
    EXPECT_FALSE(labels->activeSelf());
    TriggerMgr::Trigger(Enum::TriggerMgr::SceneNameShowHide, {true});
    EXPECT_TRUE(labels->activeSelf());
}

TEST_F(LobbySceneTest, LeavingTheLobbyTakesEverythingTheSceneRegistered) {
    ASSERT_TRUE(scene->HomeCamra->Listening());
    const std::size_t actions = Veltara::InputManager::Instance().ActionCount();
    DefaultSceneObjectInfo::MainCam->localPosition = {3, 0, -10};
    ToTown();
    // The camera's three pointer actions are gone.
    EXPECT_EQ(Veltara::InputManager::Instance().ActionCount(), actions - 3);
    EXPECT_EQ(LobbyScene::Ins, nullptr);
    for (auto id : {Enum::TriggerMgr::LobbyDecorateChange, Enum::TriggerMgr::LobbyCamFocus,
                    Enum::TriggerMgr::DecoTwinkle, Enum::TriggerMgr::SceneNameShowHide})
        EXPECT_EQ(Listeners(id), 0u) << static_cast<int>(id);
    EXPECT_EQ(InputHelper::Listeners().size(), baseTaps_);
    // The town's window puts the camera at its default position.
    EXPECT_EQ(Cam().x, 0);
    // Events after the scene went reach nobody.
    DefaultSceneObjectInfo::MainCam->localPosition = {3, 0, -10};
    TriggerMgr::Trigger(Enum::TriggerMgr::LobbyCamFocus, {});
    EXPECT_EQ(Cam().x, 3);
    // Nothing of the lobby complains in the town.
    for (const auto& e : Errors()) EXPECT_EQ(e.find("Lobby"), std::string::npos) << e;
}

}  // namespace
}  // namespace layer::lobbytest
