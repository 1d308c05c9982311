// The label layer over the lobby scene: titles and bubbles over the scene
// items, made once and following their anchors, the NPC figure's task tip,
// and the task tip widget itself.
#include <gtest/gtest.h>

#include "client_common/player.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/ComController/TipDotWidget.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Lobby/LobbyItemUI.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbyScene.h"
#include "system/Lobby/LobbySceneItem.h"
#include "system/Lobby/LobbySceneNpc.h"
#include "system/Lobby/TitleItemUI.h"
#include "system/Town/TipItem.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::lobbytest {
namespace {

using Tavu::LogLevel;

// Stove (alchemy), gathering, the town and decoration (locked until task 2).
std::string DecoratedEnter() {
    // The keys are workshop numbers, so PairAt(1) to PairAt(4) reach decorations 80001, 80003,
    // 80006 and 80008 in that order. Tests that enter without this text rely on other scene
    // objects instead.
    return EnterText("ostrelan { level: 5 guideID: 2 isCheckin: true workshopDecorates { key: 1 value: 80001 } "
                     "workshopDecorates { key: 2 value: 80003 } workshopDecorates { key: 3 value: 80006 } "
                     "workshopDecorates { key: 4 value: 80008 } }");
}

// Adds two small prefabs to the lobby fixture and gives short ways to reach the labels of a scene
// item. The tests look elements up again through PairAt rather than keep pointers across a
// replacement, because the view owns an element and destroys it when its key is registered again.
class LobbyItemUITest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The base SetUp has to run first; these prefabs add to what it prepared. FuncId 999 has
        // no function row, which the missing-row test needs, and NpcID 1 ties the second prefab to
        // the NPC of task 1. If the text fails to load, the fatal assert keeps the test body from
        // running.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"pb(
            prefabs { path: "t/lobby/nofunc" binder: "ScriptEnvoy" class_name: "LobbySceneItem"
                      tuning { key: "FuncId" value: "999" } children { name: "Anchor_title" } children { name: "Anchor_tip" } }
            prefabs { path: "t/lobby/npc" binder: "ScriptEnvoy" class_name: "LobbySceneNpc"
                      tuning { key: "NpcID" value: "1" } children { name: "Anchor_tip" } }
        )pb", "lobby label tests"));
    }
    // The element pair of the decoration at a workshop.
    static LobbyItemUI* PairAt(std::int32_t workshop) {
        // The view is keyed by the item's pointer. Null comes back when there is no scene, no
        // decoration at the workshop, or an element that is not a LobbyItemUI.
        LobbySceneItem* item = LobbyScene::Ins ? LobbyScene::Ins->GetDecorateScriptObj(workshop) : nullptr;
        return item ? dynamic_cast<LobbyItemUI*>(LobbyItemUIView::Ins->Find(item)) : nullptr;
    }
    static std::string Plate(LobbyItemUI* pair) {
        TitleItemUI* title = pair ? pair->Title() : nullptr;
        return title && title->img ? title->img->sprite : "<none>";
    }
    static Tavu::GameObject* Make(std::string_view path) {
        // The new object hangs under the scene root, but its script has not started yet: callers
        // run a frame before they look for its labels.
        return Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, DefaultSceneObjectInfo::SceneRoot);
    }
};

TEST_F(LobbyItemUITest, TitlesAndBubblesFollowWhatEachItemLeadsTo) {
    EnterLobby(DecoratedEnter());
    // The items start on the first frame and only then register their labels, so no pair could be
    // found before it.
    Frames(1);
    LobbyItemUI* stove = PairAt(1);
    LobbyItemUI* gather = PairAt(2);
    LobbyItemUI* town = PairAt(3);
    LobbyItemUI* decorate = PairAt(4);
    ASSERT_TRUE(stove && gather && town && decorate);

    EXPECT_EQ(Plate(stove), "texture/home/pic/system_name_bg.png");
    ASSERT_NE(stove->Title(), nullptr);
    EXPECT_EQ(stove->Title()->txt->text, "Alchemy");
    EXPECT_EQ(stove->Bubble(), nullptr);
    EXPECT_NE(gather->Bubble(), nullptr);
    EXPECT_EQ(gather->Bubble()->ID, 406);
    // The town's item has no title and no bubble.
    EXPECT_EQ(town->Title(), nullptr);
    EXPECT_EQ(town->Bubble(), nullptr);
    // Locked: the dim plate; unlocked by the task, the plain one on the same title.
    EXPECT_EQ(Plate(decorate), "texture/home/pic/system_name_bg_un.png");
    // Kept to show that unlocking repaints this title: a rebuilt one would have another address.
    TitleItemUI* before = decorate->Title();
    // State 3 on task 2 lifts the lock. No frame runs before the next check, so the plate has to
    // change while the message is handled.
    Change("tasksChange { addUpdata { key: 2 value { state: 3 } } }");
    EXPECT_EQ(Plate(decorate), "texture/home/pic/system_name_bg.png");
    EXPECT_EQ(decorate->Title(), before);
}

TEST_F(LobbyItemUITest, RefreshesMakeNoSecondTitleOrBubble) {
    EnterLobby(DecoratedEnter());
    Frames(1);
    Tavu::GameObject* layer = LobbyItemUIView::Ins->sceneObject.get();
    ASSERT_NE(layer, nullptr);
    // Counted after the first frame, when the starting items have put up their labels; an earlier
    // count would grow for a good reason.
    const std::size_t children = layer->children().size();
    for (int i = 0; i < 5; ++i) LobbyItemUIView::Ins->RefreshView();
    // The count has to hold after the level event too, not just after direct calls of RefreshView.
    TriggerMgr::Trigger(Enum::TriggerMgr::CharacterLevelChange);
    EXPECT_EQ(layer->children().size(), children);
}

TEST_F(LobbyItemUITest, ElementsKeepFollowingTheirAnchorsWhileTheLayerIsHidden) {
    EnterLobby(DecoratedEnter());
    Frames(1);
    LobbyItemUI* stove = PairAt(1);
    ASSERT_TRUE(stove && stove->titleUI);
    // This event switches the layer's object off; the elements under it stay alive and have to go
    // on following.
    TriggerMgr::Trigger(Enum::TriggerMgr::SceneNameShowHide, {false});
    ASSERT_FALSE(LobbyItemUIView::Ins->sceneObject->activeSelf());
    LobbySceneItem* item = LobbyScene::Ins->GetDecorateScriptObj(1);
    // The item moves while its label is hidden. The frame after it is what carries the title
    // along, so the comparison has to come after Frames(1).
    item->transform->localPosition.x += 4;
    Frames(1);
    // The expected place is worked out from the anchor's present position, through the scene-to-UI
    // conversion, and not from the old place plus 4: a step of 4 in the scene need not be 4 on the
    // UI.
    const Tavu::Vector3 expected = Tavu::QZ::SwitchPosFromSceneToUI(item->Anchor_title->position());
    EXPECT_EQ(stove->titleUI->transform()->localPosition, expected);
    TriggerMgr::Trigger(Enum::TriggerMgr::SceneNameShowHide, {true});
    EXPECT_TRUE(LobbyItemUIView::Ins->sceneObject->activeSelf());
}

TEST_F(LobbyItemUITest, AMissingItemOrFunctionRowGivesItsRecordAndNoElements) {
    EnterLobby();
    log.Clear();
    LobbyItemUI none(nullptr);
    EXPECT_EQ(Errors(), Lines{"lobbySceneItem is nil"});
    // The log is not cleared in between, so the next check holds the constructor's record and the
    // one from this refresh.
    none.RefreshView();
    EXPECT_EQ(Errors(), (Lines{"lobbySceneItem is nil", "lobbySceneItem is nil"}));

    log.Clear();
    Tavu::GameObject* g = Make("t/lobby/nofunc");
    ASSERT_NE(g, nullptr);
    // Starting the item is what looks up function 999, so the record appears during this frame,
    // and once.
    Frames(1);
    EXPECT_EQ(Errors(), Lines{"the given funcId：999 is not find in cfg"});
    auto* pair = dynamic_cast<LobbyItemUI*>(LobbyItemUIView::Ins->Find(Tavu::BoundOn<LobbySceneItem>(g)));
    // The pair is registered even without a function row; it merely holds neither title nor
    // bubble.
    ASSERT_NE(pair, nullptr);
    EXPECT_FALSE(pair->titleUI);
    EXPECT_FALSE(pair->bubbleUI);
}

TEST_F(LobbyItemUITest, AKeyRegisteredTwiceKeepsOnlyItsLastElement) {
    EnterLobby(DecoratedEnter());
    Frames(1);
    LobbySceneItem* item = LobbyScene::Ins->GetDecorateScriptObj(1);
    LobbyItemUI* first = PairAt(1);
    ASSERT_TRUE(first && first->titleUI);
    // A Ref turns false once its object is destroyed, so this copy can tell later whether the old
    // title went away.
    Tavu::Ref<Tavu::GameObject> oldTitle = first->titleUI;
    const std::size_t count = LobbyItemUIView::Ins->Count();
    // The new element is built before the call, so for a moment both exist. The view then drops
    // the old one, and `first` must not be used from here on.
    LobbyItemUIView::Ins->AddLobbyItemUI(item, std::make_unique<LobbyItemUI>(item));
    EXPECT_EQ(LobbyItemUIView::Ins->Count(), count);
    EXPECT_FALSE(oldTitle);  // destroyed with the first element
    ASSERT_NE(PairAt(1), nullptr);
    EXPECT_TRUE(PairAt(1)->titleUI);
}

TEST_F(LobbyItemUITest, TheNpcFigureShowsItsTaskTipUntilItsLastTaskIsDone) {
    EnterLobby();
    Tavu::GameObject* g = Make("t/lobby/npc");
    ASSERT_NE(g, nullptr);
    Frames(1);
    auto* npc = Tavu::BoundOn<LobbySceneNpc>(g);
    ASSERT_NE(npc, nullptr);
    // The figure is its own element: key and result are the same object, whereas a decoration has
    // a separate LobbyItemUI.
    EXPECT_EQ(LobbyItemUIView::Ins->Find(npc), static_cast<LobbyItemUIView::Element*>(npc));
    TipItem* tip = npc->Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->sceneObject->activeSelf());
    EXPECT_EQ(tip->img_bg->sprite, "sprite/common/common/tip_mission/tip_mission_ing.png");

    // Task 1 was the last task of NPC 1. The tip is switched off rather than destroyed, so the
    // same pointer can still be asked.
    Change("tasksChange { del: 1 }");
    EXPECT_FALSE(tip->sceneObject->activeSelf());

    // Leaving the scene takes the figure and its tip out of the layer.
    g->Destroy();
    EXPECT_EQ(LobbyItemUIView::Ins->Find(npc), nullptr);
    EXPECT_FALSE(npc->taskTipUI);
}

TEST_F(LobbyItemUITest, TheLobbyFigureCarriesTheTaskTipOfItsNpcWhileItHasTrackedTasks) {
    EnterLobby();
    Frames(1);
    ASSERT_NE(LobbyScene::Ins, nullptr);
    // This figure belongs to the lobby scene itself, so no prefab is made here, and its NpcID has
    // to match the scene's constant.
    auto* npc = Tavu::BoundOn<LobbySceneNpc>(LobbyScene::Ins->paxiumu.get());
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->NpcID, LobbyScene::kNpcOfFigure);
    EXPECT_EQ(LobbyItemUIView::Ins->Find(npc), static_cast<LobbyItemUIView::Element*>(npc));
    TipItem* tip = npc->Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->sceneObject->activeSelf()) << "task 1 is Mentor Alda's";

    // Gardener Moss's branch task, offered, then taken up, then gone.
    Change("tasksChange { addUpdata { key: 17 value { state: 1 } } }");
    EXPECT_TRUE(tip->sceneObject->activeSelf());
    EXPECT_EQ(tip->img_bg->sprite, "sprite/common/common/tip_mission/tip_mission.png");
    Change("tasksChange { addUpdata { key: 17 value { state: 2 } } }");
    EXPECT_EQ(tip->img_bg->sprite, "sprite/common/common/tip_mission/tip_mission_ing.png");
    Change("tasksChange { del: 17 }");
    EXPECT_FALSE(tip->sceneObject->activeSelf());
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(LobbyItemUITest, TheTaskTipShowsEachStateOnItsBackground) {
    EnterLobby();
    // Made without a figure, so Refresh is tested by itself. One tip serves all the rows, which
    // also shows that each refresh undoes what the row before it had set.
    TipItem* tip = TipItem::Create(DefaultSceneObjectInfo::LayoutViewTrans);
    ASSERT_NE(tip, nullptr);
    // `bg` is a file name without its folder, an empty `icon` means the icon object is hidden, and
    // `main` and `branch` tell which of the two markers is on.
    struct Case {
        std::int32_t id, state, value;
        std::string bg, icon;
        bool main, branch;
    };
    // State 2 alone does not decide the picture, the progress counts too: task 1 is done at value
    // 1, while task 9 is still under way at 1 and done at 3.
    const Case cases[] = {
        {1, 1, 0, "tip_mission.png", "sprite/common/common/tip_mission/icon_mainline.png", false, false},
        {1, 2, 0, "tip_mission_ing.png", "", true, false},
        {1, 2, 1, "tip_mission_done.png", "sprite/common/common/tip_mission/icon_mainline.png", false, false},
        {9, 2, 1, "tip_mission_ing.png", "", false, true},
        {9, 2, 3, "tip_mission_done_l.png", "sprite/common/common/tip_mission/icon_complete.png", false, false},
        {9, 1, 0, "tip_mission_l.png", "sprite/common/common/tip_mission/icon_sth.png", false, false},
    };
    for (const Case& c : cases) {
        Veltara::TaskData data;
        data.set_state(c.state);
        data.set_value(c.value);
        // The task gets the address of `data`, which is declared before it and so outlives it in
        // each pass.
        auto task = TaskInfo::Create(c.id, &data);
        ASSERT_NE(task, nullptr);
        // The suffix is read from the expected name: "tip_mission_l.png" passes "_l",
        // "tip_mission.png" passes an empty one.
        const bool journal = c.bg.ends_with("_l.png");
        tip->Refresh(*task, journal ? "_l" : "");
        SCOPED_TRACE(std::to_string(c.id) + " state " + std::to_string(c.state) + " value " + std::to_string(c.value));
        EXPECT_EQ(tip->img_bg->sprite, "sprite/common/common/tip_mission/" + c.bg);
        EXPECT_EQ(tip->img_icon->gameObject()->activeSelf(), !c.icon.empty());
        // With the icon hidden its sprite does not matter and may still be that of an earlier row,
        // so it is compared only when shown.
        if (!c.icon.empty()) {
            EXPECT_EQ(tip->img_icon->sprite, c.icon);
        }
        EXPECT_EQ(tip->rt_main->activeSelf(), c.main);
        EXPECT_EQ(tip->rt_branch->activeSelf(), c.branch);
    }
}

}  // namespace
}  // namespace layer::lobbytest
