// The story dialog and the story view: the fade-in before row 1, rows with
// their pictures, characters, lines and music, a last row whose wait closes
// the dialog, the history's badges, bubbles and sides, bad rows, and fades
// that end with their view.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "cfg_msg/story.pb.h"
#include "host/Veltara/SoundManager.h"
#include "system/Data/GameData.h"
#include "system/Story/StoryActor.h"
#include "system/Story/StoryActorLayer.h"
#include "system/Story/StoryBase.h"
#include "system/Story/StoryController.h"
#include "system/Story/StoryDialog.h"
#include "system/Story/StoryDialogItem.h"
#include "system/Story/StoryDialogLayer.h"
#include "system/Story/StorySceneLayer.h"
#include "ui/UiFixture.h"
#include "util/tavu/qz_presentation.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;
using SC = StoryController;
using Tavu::UI::TextAnchor;

// A row of a test story: talk, roles, positions.
struct Line {
    std::string talk;
    std::vector<int> role{1, 0};
    std::vector<int> position{1, 0};
};

class StoryDialogTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Veltara::SoundManager::Instance().Reset();
    }
    // Opens the dialog with a sign and lets the fade-in (0.5 s) run out.
    void Open(const std::string& sign, bool fadeIn = true) {
        ui->OpenDialog<StoryDialog>(ViewArgs::Of(sign));
        ASSERT_EQ(StoryDialog::Ins->ViewState, BaseView::Show);
        if (fadeIn) Seconds(0.55);
    }
    cfg_gen::story_row& Row(const std::string& sign) {
        cfg_gen::story_row& row = rows.emplace_back();
        row.set_story(900 + static_cast<int>(rows.size()));
        row.set_sign(sign);
        GameData::GameDefine->SignStoryCfg[sign].push_back(&row);
        return row;
    }
    void Lines_(const std::string& sign, const std::vector<Line>& lines) {
        for (const Line& l : lines) {
            cfg_gen::story_row& row = Row(sign);
            row.set_talk(l.talk);
            for (int r : l.role) row.add_role(r);
            for (int p : l.position) row.add_position(p);
        }
    }
    static StoryBase* Base() { return StoryDialog::Ins ? StoryDialog::Ins->story_base : nullptr; }
    static bool Tap() { return Base() && Base()->event_layer && Base()->event_layer->btn_click->Click(); }
    static StoryDialogItem* Cell(int index0) {
        return dynamic_cast<StoryDialogItem*>(Base()->dialog_layer->loop_list_view->ShownCell(index0));
    }
    static bool Active(const Tavu::GameObject* g) { return g && g->activeInHierarchy(); }
    static bool Active(const Tavu::Ref<Tavu::GameObject>& g) { return Active(g.get()); }
    template <typename C>
    static bool Active(const Tavu::Ref<C>& c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Closed() { return !StoryDialog::Ins || StoryDialog::Ins->ViewState != BaseView::Show; }

    std::deque<cfg_gen::story_row> rows;
};

TEST_F(StoryDialogTest, TheFirstRowPlaysAfterTheFadeInAndNoTapIsTakenBefore) {
    Open("10001", false);
    StoryDialog* d = StoryDialog::Ins;
    // The history's width was recorded after the dialog's wake cleared the sequencer.
    EXPECT_EQ(SC::DialogWidth, 1400);
    Frames(3);
    EXPECT_FALSE(Tap());
    EXPECT_GT(d->cg_base->alpha, 0);
    EXPECT_LT(d->cg_base->alpha, 1);
    EXPECT_TRUE(SC::Dialogs.empty());
    Seconds(0.5);
    EXPECT_EQ(d->cg_base->alpha, 1);
    ASSERT_EQ(SC::Dialogs.size(), 1u);
    EXPECT_EQ(SC::Dialogs[0].talk, "Welcome to your workshop, young witch.");
    EXPECT_TRUE(Active(Cell(0)->node_next));  // more rows follow
    EXPECT_EQ(Veltara::SoundManager::Instance().bgMusic, "sounds/BGM_story.mp3");
    StorySceneLayer* scene = Base()->scene_layer;
    EXPECT_EQ(scene->img_bg1->sprite, "sprite/story/bg/workshop.png");
    EXPECT_FALSE(Active(Base()->rt_function));
    // The left site shows NPC 1; the right site's role 0 has no NPC row and stays empty, silently.
    EXPECT_NE(Base()->actor_layer->SiteAt(0)->ActorAt(0), nullptr);
    EXPECT_EQ(Base()->actor_layer->SiteAt(1)->ActorAt(0), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StoryDialogTest, TapsPlayTheRowsAndTheLastRowsWaitClosesTheDialogByItself) {
    Open("10001");
    ASSERT_TRUE(Tap());
    EXPECT_EQ(SC::Dialogs.size(), 2u);
    ASSERT_TRUE(Tap());
    // Row 3: the cauldron's picture, no line, a wait of 1.5 s that ignores taps.
    EXPECT_TRUE(Active(Base()->item_layer->sceneObject.get()));
    EXPECT_EQ(Base()->item_layer->img_bg1->sprite, "sprite/story/pic/cauldron.png");
    EXPECT_EQ(SC::Dialogs.size(), 2u);
    EXPECT_TRUE(SC::IsLast);
    Seconds(1.4);
    Tap();
    EXPECT_EQ(SC::SentenceCount, 4);
    EXPECT_EQ(StoryDialog::Ins->cg_base->alpha, 1);
    // The wait runs out: the history empties and the dialog fades out, then closes.
    Seconds(0.15);
    EXPECT_TRUE(SC::Dialogs.empty());
    EXPECT_LT(StoryDialog::Ins->cg_base->alpha, 1);
    EXPECT_FALSE(Closed());
    Seconds(0.6);
    EXPECT_TRUE(Closed());
    Frames(2);
    EXPECT_EQ(Veltara::SoundManager::Instance().bgMusic, "sounds/BGM_story.mp3");
    EXPECT_EQ(SC::Play, nullptr);  // the sequencer went with the dialog
}

TEST_F(StoryDialogTest, ASignWithoutRowsClosesRightAfterTheFadeIn) {
    Open("no rows", false);
    Seconds(0.55);
    EXPECT_FALSE(Closed());  // fading out
    Seconds(0.55);
    EXPECT_TRUE(Closed());
}

TEST_F(StoryDialogTest, ASecondOpenIsRefusedAndTheStoryGoesOn) {
    Open("10001");
    log.Clear();
    ui->OpenDialog<StoryDialog>(ViewArgs::Of(std::string("20102")));
    EXPECT_EQ(Errors(), (Lines{"该弹窗可能已经被打开了. dialog: StoryDialog"}));
    EXPECT_EQ(SC::Story, "10001");
    ASSERT_TRUE(Tap());
    EXPECT_EQ(SC::Dialogs.size(), 2u);
}

TEST_F(StoryDialogTest, TheBadgeShowsOnTheFirstLineOfEachRunBySpeakerAndBubblesFitTheirText) {
    Lines_("abba", {{"ab", {1, 2}, {1, 0}}, {"cd", {1, 2}, {1, 0}}, {"\xe4\xbd\xa0", {1, 2}, {0, 1}}, {"ef", {1, 2}, {1, 0}}});
    Open("abba");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap());
    // Newest first: A ("ef"), B, A ("cd"), A ("ab").
    const std::vector<bool> badges{true, true, false, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(Cell(i)->img_name), badges[i]) << "line " << i + 1;
    StoryDialogItem* newest = Cell(0);
    EXPECT_EQ(newest->text_name->text, "Mentor Alda");
    EXPECT_EQ(newest->rt_content->sizeDelta, (Tavu::Vector2{124, 130}));
    EXPECT_EQ(newest->rt_base->sizeDelta, (Tavu::Vector2{1400, 130 + 60}));
    EXPECT_EQ(newest->layout_base->childAlignment, TextAnchor::LowerLeft);
    EXPECT_TRUE(Active(newest->img_arrow_l));
    EXPECT_FALSE(Active(newest->img_arrow_r));
    EXPECT_EQ(newest->img_bg->sprite, "sprite/story/frame/frame_1.png");
    EXPECT_EQ(newest->img_arrow_l->sprite, "sprite/story/frame/frame_1_arrow.png");
    EXPECT_EQ(newest->text_talk->color, qz::HexToColor("#7a4fb3"));
    EXPECT_FALSE(Active(newest->node_next));  // the story's last row: no "next" marker
    StoryDialogItem* b = Cell(1);
    EXPECT_EQ(b->rt_content->sizeDelta, (Tavu::Vector2{124, 130}));
    EXPECT_EQ(b->layout_lot->childAlignment, TextAnchor::LowerRight);
    EXPECT_FALSE(Active(b->img_arrow_r));  // only the newest line points
    EXPECT_FALSE(Active(b->node_next));
    EXPECT_EQ(b->dialog_item->alpha, 1);
    EXPECT_EQ(Cell(2)->rt_base->sizeDelta.y, 130 + 20);  // no badge: the smaller extra height
}

TEST_F(StoryDialogTest, ABubbleDrawnAloneForAShopkeeperShowsNoNextMarker) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
        "prefabs/ui/story/item/story_dialog_item", DefaultSceneObjectInfo::LayoutDialogTrans);
    auto* item = Tavu::BoundOn<StoryDialogItem>(g);
    ASSERT_NE(item, nullptr);
    const SC::DialogEntry line{"Fresh goods today!\nCome and see.", 2, 1};
    item->Refresh(1, &line, nullptr, true);
    EXPECT_FALSE(Active(item->node_next));
    EXPECT_TRUE(Active(item->img_name));
    EXPECT_TRUE(Active(item->img_arrow_l));  // the shopkeeper's line stands on the left
    EXPECT_EQ(item->rt_content->sizeDelta, (Tavu::Vector2{18 * 12 + 100, 60 + 100}));
    EXPECT_EQ(item->layout_base->childAlignment, TextAnchor::LowerLeft);
    // Without a line nothing is drawn.
    item->Refresh(1, nullptr, nullptr, true);
}

TEST_F(StoryDialogTest, ClearWithAnEmptyTalkEmptiesTheHistoryButLeavesTheLinesOnScreen) {
    Lines_("clr", {{"one"}, {"two"}, {""}, {"three"}});
    rows[2].set_clear(1);
    rows[3].set_clear(0);
    Open("clr");
    ASSERT_TRUE(Tap());
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(SC::Dialogs.empty());
    EXPECT_EQ(Base()->dialog_layer->loop_list_view->ItemCount(), 2);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(Base()->dialog_layer->loop_list_view->ItemCount(), 1);
    EXPECT_EQ(Cell(0)->text_talk->text, "three");
}

TEST_F(StoryDialogTest, AFunctionRowKeepsTheTapLayerInTheStoryDialogAndShowsTheFunctionLayerWhereItIsOn) {
    Lines_("fn", {{"pick"}, {"after"}});
    rows[0].set_func(1);
    Open("fn");
    EXPECT_TRUE(Active(Base()->event_layer->sceneObject.get()));
    EXPECT_FALSE(Active(Base()->rt_function));
    // A host that turns the function layer on (the NPC dialog) gets it instead.
    SC::FuncOn = true;
    Base()->Play(&rows[0]);
    EXPECT_TRUE(Active(Base()->rt_function));
    EXPECT_FALSE(Active(Base()->event_layer->sceneObject.get()));
}

TEST_F(StoryDialogTest, MusicSwitchesOnEveryRowThatNamesItAndAnEmptyOneKeepsIt) {
    Lines_("mus", {{"a"}, {"b"}, {"c"}});
    rows[0].set_music("m/a");
    rows[1].set_music("m/a");
    rows[2].set_sound("s/x");
    Open("mus");
    Tap();
    Tap();
    auto& sound = Veltara::SoundManager::Instance();
    EXPECT_EQ(sound.bgMusicSwitches, 2);
    EXPECT_EQ(sound.bgMusic, "m/a");
    int effects = 0;
    for (const auto& e : sound.effects) effects += e.path == "s/x";
    EXPECT_EQ(effects, 1);
}

TEST_F(StoryDialogTest, BadRowsNeverHang) {
    const double inf = std::numeric_limits<double>::infinity();
    Lines_("bad", {{"neg"}, {"nan"}, {"inf"}, {"three sites", {1, 2, 3}, {1, 0, 1}}});
    rows[0].set_wait_time(-1);
    rows[1].set_wait_time(std::nan(""));
    rows[2].set_wait_time(inf);
    Open("bad");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap()) << i;
    EXPECT_EQ(SC::Dialogs.size(), 4u);
    EXPECT_FALSE(SC::IsInWait());
    const Lines errors = Errors();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "StoryBase.Play: row 901 has a wait_time that is not a finite number of seconds; no wait: -1.0");
    EXPECT_EQ(errors[3], "StoryBase.Play: row 904 has more than two positions; played the two sites, ignored: 1");
    EXPECT_NE(Base()->actor_layer->SiteAt(1)->ActorAt(1), nullptr);  // NPC 2 on the right
}

TEST_F(StoryDialogTest, ANewCharacterCrossFadesAndTheOldOneGoesWhenItsFadeEnds) {
    Lines_("swap", {{"one", {1, 0}}, {"two", {2, 0}}, {"three", {2, 0}}});
    rows[0].set_scene_bg("bg/a");
    rows[1].set_scene_bg("bg/a");
    Open("swap");
    StoryActorSite* left = Base()->actor_layer->SiteAt(0);
    StorySceneLayer* scene = Base()->scene_layer;
    Seconds(0.5);
    ASSERT_NE(left->ActorAt(0), nullptr);
    EXPECT_EQ(left->Canvases[0]->alpha, 1);
    const int sceneCount = scene->Count;
    ASSERT_TRUE(Tap());
    EXPECT_EQ(scene->Count, sceneCount);  // the same background: no fade
    // NPC 2 comes into slot 2, mirrored by its draw_site; NPC 1 fades out over 0.2 s.
    ASSERT_NE(left->ActorAt(1), nullptr);
    EXPECT_EQ(left->Nodes[1]->localScale.x, -1);
    Seconds(0.1);
    EXPECT_NE(left->ActorAt(0), nullptr);
    EXPECT_GT(left->Canvases[0]->alpha, 0);
    Seconds(0.15);
    EXPECT_EQ(left->ActorAt(0), nullptr);
    EXPECT_EQ(left->Canvases[0]->alpha, 0);
    Seconds(0.3);
    EXPECT_EQ(left->Canvases[1]->alpha, 1);
    // The same role again keeps its character.
    StoryActor* two = left->ActorAt(1);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(left->ActorAt(1), two);
    EXPECT_EQ(two->ani_look->CurrentState(), "normal");
    EXPECT_EQ(two->cg_all->color, Tavu::Color{});
}

TEST_F(StoryDialogTest, ADimmedListenerIsGreyAndItsSitePlaysItsTweenForward) {
    Lines_("dim", {{"talk", {1, 2}, {0, 1}}});
    Open("dim");
    StoryActorLayer* actors = Base()->actor_layer;
    EXPECT_EQ(actors->SiteAt(0)->ActorAt(0)->cg_all->color, StoryActor::kDimmed);
    EXPECT_TRUE(actors->SiteAt(0)->ActorAt(0)->cg_all->isColor);
    EXPECT_EQ(actors->Tweens[0]->forwardCount, 1);
    EXPECT_EQ(actors->Tweens[1]->backwardCount, 1);
    EXPECT_EQ(actors->node_right->GetSiblingIndex(), actors->node_right->parent()->childCount() - 1);
}

TEST_F(StoryDialogTest, ClosingDuringTheFadesRunsNothingOfThemLater) {
    Lines_("gone", {{"one", {1, 0}}, {"two", {2, 0}}});
    Open("gone");
    ASSERT_TRUE(Tap());  // a cross-fade and a line fade-in are running
    ui->CloseDialog<StoryDialog>();
    Seconds(1);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(SC::Play, nullptr);
    // Opened again, it plays from the start.
    Open("gone");
    EXPECT_EQ(SC::Dialogs.size(), 1u);
    EXPECT_EQ(SC::Dialogs[0].talk, "one");
}

TEST_F(StoryDialogTest, AReopenDuringTheCloseOwnsTheSequencerOnceTheOldInstanceGoes) {
    Lines_("again", {{"first"}, {"second"}});
    Open("again");
    ui->CloseDialog<StoryDialog>();
    ui->OpenDialog<StoryDialog>(ViewArgs::Of(std::string("again")));
    ASSERT_EQ(StoryDialog::Ins->ViewState, BaseView::Show);
    Seconds(0.6);  // the old instance is gone by now, the new one has faded in
    EXPECT_EQ(StoryDialog::Ins->InstanceCount(), 1u);
    ASSERT_NE(SC::Play, nullptr);
    ASSERT_EQ(SC::Dialogs.size(), 1u);
    EXPECT_EQ(SC::Dialogs[0].talk, "first");
    ASSERT_TRUE(Tap());
    EXPECT_EQ(SC::Dialogs[0].talk, "second");
}

}  // namespace
}  // namespace layer::uitest
