// The lucky draw: the chest change and its panels, the draw request, the
// reveal one tap at a time and the settlement, and replies that arrive late
// or during a reveal.
#include <gtest/gtest.h>

#include <algorithm>

#include "cfg_msg/activity.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "client/draw.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Draw/DrawActivityView.h"
#include "system/Draw/DrawBox.h"
#include "system/Draw/DrawCallShowItem.h"
#include "system/Draw/DrawMainView.h"
#include "system/Draw/DrawSettlementDialog.h"
#include "system/Draw/DrawShowItem.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::lobbytest {
namespace {

using Mode = DrawMainView::state;

// A null reference counts as not shown, so EXPECT_FALSE(Shown(x)) also passes when x was never
// bound.
bool Shown(const Tavu::Ref<Tavu::GameObject>& g) { return g && g->activeSelf(); }
template <typename C>
bool Shown(const Tavu::Ref<C>& c) {
    return c && c->gameObject()->activeSelf();
}

// Gives a copy of the clip names in the order they were played. It is empty when the chest or its
// animator is missing, so callers that use back() need a chest that has already played something.
std::vector<std::string> Played(const DrawBox* box) { return box && box->ani_box ? box->ani_box->played : std::vector<std::string>{}; }

// Counts the reveal cards among the direct children of the window, and gives 0 when there is no
// window. It tells whether an old card was really removed, which Card() alone, naming just the
// current one, cannot.
int Cards() {
    int n = 0;
    if (DrawMainView::Ins && DrawMainView::Ins->transform)
        for (int i = 0; i < DrawMainView::Ins->transform->childCount(); ++i)
            n += Tavu::BoundOn<DrawCallShowItem>(DrawMainView::Ins->transform->GetChild(i)->gameObject()) != nullptr;
    return n;
}

class DrawTest : public LobbyFixture {
protected:
    // The sound manager is one instance for the whole process, so the effects of an earlier test
    // would otherwise show up in Sounds().
    void SetUp() override {
        LobbyFixture::SetUp();
        Veltara::SoundManager::Instance().Reset();
    }
    // In the lobby, then the draw scene with its window fully open.
    void OpenDraw(const std::string& enter = EnterText()) {
        // The order matters: the scene change starts from a running lobby, and half a second lets
        // the window's opening finish. A failed ASSERT here returns from this helper only; the
        // calling test goes on.
        Login();
        EnterLobby(enter);
        Frames(1);
        ToScene("DrawController");
        Seconds(0.5);
        ASSERT_NE(DrawMainView::Ins, nullptr);
        ASSERT_EQ(DrawMainView::Ins->ViewState, BaseView::Show);
        log.Clear();  // the start-up records of the session
    }
    // Dereferences Ins without a check, so the draw window must have been opened first.
    static DrawMainView& W() { return *DrawMainView::Ins; }
    static DrawActivityView* Panel(std::int32_t id) { return W().Panel(id); }
    int Draws() {
        // NewRequests() hands over what was sent since its last call, so counting also consumes:
        // after one draw, a first Draws() gives 1 and a second one gives 0.
        int n = 0;
        for (std::uint16_t op : NewRequests()) n += op == Enum::OpcodeNumber(Enum::Opcode::C2G_LuckDraw);
        return n;
    }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& e : Veltara::SoundManager::Instance().effects) out.push_back(e.path);
        return out;
    }
    // A reply of results (id x count) that newly unlocks the given ids.
    static Veltara::G2C_LuckDraw Reply(int type, const std::vector<std::pair<int, int>>& items,
                                       const std::vector<int>& unlock, const std::string& extraChange = "") {
        // Builds the message as text, with extraChange placed inside changeData. Reply(1, {{500,
        // 2}}, {}) becomes luckDrawType 1, an empty changeData and one itemsArr of cfgId 500 and
        // num 2.
        std::string text = "luckDrawType: " + std::to_string(type) + " changeData { " + extraChange;
        // Without unlocks the handbooksChange block is left out altogether and not sent empty.
        if (!unlock.empty()) {
            text += " handbooksChange {";
            for (int id : unlock) text += " unlockItems: " + std::to_string(id);
            text += " }";
        }
        text += " }";
        for (auto [id, n] : items)
            text += " itemsArr { cfgId: " + std::to_string(id) + " num: " + std::to_string(n) + " }";
        return Parse<Veltara::G2C_LuckDraw>(text);
    }
    static DrawCallShowItem* Card() { return W().Card(); }
    // A ten-draw tapped on the panel in front, then answered by the reply.
    bool DrawAnswered(const Veltara::G2C_LuckDraw& reply) {
        // The tap has to come before the reply, because a reply without an outstanding draw
        // reveals nothing. The ten-draw button is used even when the reply says type 1; the
        // reply's type is the one the settlement's title follows. False means no panel, a refused
        // tap or a failed delivery.
        DrawActivityView* panel = Panel(W().CurActivityId());
        if (!panel || !panel->btn_tendraw->Click()) return false;
        return Deliver(reply);
    }
};

TEST_F(DrawTest, OpeningShowsTheFirstChestUnanimatedWithItsPanelAndArrows) {
    Login();
    EnterLobby();
    Frames(1);
    // Jumps straight to the window and lets one frame pass instead of using OpenDraw, so anything
    // that waited for a clip or a timer would still be missing below.
    JumpController::JumpToController("DrawController");
    Frames(1);
    ASSERT_NE(DrawMainView::Ins, nullptr);
    EXPECT_EQ(W().mode, Mode::Normal);
    ASSERT_NE(W().Box(), nullptr);
    EXPECT_EQ(W().activityIdArr, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(W().activityViews->alpha, 1);
    EXPECT_TRUE(W().activityViews->blocksRaycasts);
    EXPECT_EQ(Panel(1)->ViewState, BaseView::Show);
    EXPECT_TRUE(Panel(1)->sceneObject->activeSelf());
    EXPECT_FALSE(Panel(2)->sceneObject->activeSelf());
    EXPECT_EQ(Panel(1)->text_drawOneNum->text, "100");
    EXPECT_EQ(Panel(1)->text_drawTenNum->text, "900");
    // The first of two chests has nothing before it, so only the arrow to the next one shows.
    EXPECT_FALSE(Shown(W().btn_preBox));
    EXPECT_TRUE(Shown(W().btn_nextBox));
    EXPECT_FALSE(Shown(W().tran_goldenKeyWidget));
    EXPECT_TRUE(Shown(W().backBtn));
    EXPECT_FALSE(Shown(W().bgClicker));
}

TEST_F(DrawTest, TheNextChestComesAfterHalfASecondAndItsPanelAfterOnePointTwo) {
    OpenDraw();
    DrawBox* first = W().Box();
    ASSERT_NE(first, nullptr);
    // Keeps a reference to the old chest's object, because W().box is about to change and the test
    // must still see the old one destroyed.
    Tavu::Ref<Tavu::GameObject> firstObj = W().box;
    ASSERT_TRUE(W().btn_nextBox->Click());
    EXPECT_EQ(Played(first).back(), "box1_1");
    EXPECT_EQ(first->ani_box->GetFloat("speed"), 1);
    EXPECT_EQ(W().Box(), nullptr) << "no chest in front until the new one comes";
    EXPECT_FALSE(Shown(W().btn_preBox));
    EXPECT_EQ(W().activityViews->alpha, 0);
    EXPECT_EQ(Panel(1)->ViewState, BaseView::Hide);

    // The arrow's sound is delayed too: silent at 0.2 s, played by 0.27 s. The waits here add up
    // from the tap, so changing one shifts all the later checks.
    Seconds(0.2);
    EXPECT_TRUE(Sounds().empty());
    Seconds(0.07);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{std::string(DrawMainView::kArrowSound)}));
    Seconds(0.25);  // just past 0.5 s
    ASSERT_NE(W().Box(), nullptr);
    EXPECT_NE(W().box, firstObj);
    EXPECT_EQ(Played(W().Box()).back(), "box1_2");
    EXPECT_EQ(W().Box()->ani_box->GetFloat("speed"), -1) << "played backwards";
    EXPECT_TRUE(firstObj == nullptr || firstObj->destroyed()) << "the old chest goes with its clip";
    EXPECT_EQ(W().activityViews->alpha, 0);

    Seconds(0.65);  // 1.17 s
    EXPECT_EQ(W().activityViews->alpha, 0);
    // The two checks at 1.17 s and 1.22 s enclose the panel's moment at 1.2 s.
    Seconds(0.05);  // 1.22 s
    EXPECT_EQ(W().activityViews->alpha, 1);
    EXPECT_EQ(Panel(2)->ViewState, BaseView::Show);
    EXPECT_EQ(Panel(2)->activityId, 2);
    EXPECT_TRUE(Shown(W().tran_goldenKeyWidget));
    EXPECT_TRUE(Shown(W().btn_preBox));
    EXPECT_FALSE(Shown(W().btn_nextBox));

    // Back again: the golden-key counter goes with activity 2.
    ASSERT_TRUE(W().btn_preBox->Click());
    // 1.3 s covers the whole change, both the chest at 0.5 s and the panel at 1.2 s.
    Seconds(1.3);
    EXPECT_EQ(W().curActivityIndex, 1);
    EXPECT_FALSE(Shown(W().tran_goldenKeyWidget));

    // The chest that came in backwards opens forwards.
    ASSERT_TRUE(DrawAnswered(Parse<Veltara::G2C_LuckDraw>("luckDrawType: 1 itemsArr { cfgId: 10001 num: 1 }")));
    EXPECT_EQ(Played(W().Box()).back(), "baoxiangdonghua1");
    // The chest came in with speed -1. Opening has to set the speed back to 1, or its clip would
    // run backwards.
    EXPECT_EQ(W().Box()->ani_box->GetFloat("speed"), 1);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Two taps give one paid draw: until the reply, any draw button of the
// window sends nothing and writes nothing.
TEST_F(DrawTest, OneDrawAtATimeAndAnEmptyReplyChangesNothingOnScreen) {
    OpenDraw();
    // Drops the requests sent while opening, so that the counts below start from the first tap.
    NewRequests();
    ASSERT_TRUE(Panel(1)->btn_tendraw->Click());
    EXPECT_EQ(Draws(), 1);
    auto sent = LastRequest<Veltara::C2G_LuckDraw>();
    EXPECT_EQ(sent.activitytype(), 1);
    EXPECT_EQ(sent.luckdrawtype(), 10);
    // The buttons still accept the tap and Click() gives true; it is the request that is held
    // back, for the one-draw button as well.
    ASSERT_TRUE(Panel(1)->btn_tendraw->Click());
    ASSERT_TRUE(Panel(1)->btn_onedraw->Click());
    EXPECT_EQ(Draws(), 0);

    const std::int64_t before = GameData::Player->GetGoodsNum(500);
    // The reply has no results but does carry an item change. The player's count must become 1100
    // while the window stays in Normal, and the wait must end, since the next tap sends a request
    // again.
    ASSERT_TRUE(Deliver(Reply(1, {}, {}, "itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1100 } } }")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 1100) << before;
    EXPECT_EQ(W().mode, Mode::Normal);
    EXPECT_TRUE(Shown(W().backBtn));
    ASSERT_TRUE(Panel(1)->btn_onedraw->Click());
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(LastRequest<Veltara::C2G_LuckDraw>().luckdrawtype(), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Ten results: an item, the same new item again, a fairy met for the first time.
TEST_F(DrawTest, ATenDrawRevealsOneTapAtATimeAndListsTheResults) {
    OpenDraw();
    // Three results are enough for a draw of type 10. 10001 appears twice with different counts,
    // so the two cards can be told apart, and the unlock list names it once.
    const auto reply = Reply(10, {{10001, 1}, {10001, 3}, {70101, 1}}, {10001, 70101},
                             "elfsChange { addUpdata { key: 7 value { cfgID: 70101 level: 1 } } }");
    ASSERT_TRUE(DrawAnswered(reply));
    EXPECT_EQ(W().mode, Mode::Call);
    EXPECT_FALSE(Shown(W().backBtn));
    EXPECT_FALSE(Shown(W().btn_nextBox));
    EXPECT_FALSE(Panel(1)->sceneObject->activeSelf());
    EXPECT_TRUE(Shown(W().bgClicker));
    EXPECT_EQ(Played(W().Box()).back(), "baoxiangdonghua1");
    EXPECT_EQ(W().unlockItems, (std::vector<std::int32_t>{10001, 70101}));
    EXPECT_EQ(Card(), nullptr) << "the first result waits for the chest's clip";
    // The first card appears half a second into the chest's clip; 0.52 s is just past it.
    Seconds(0.52);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->showGoods);
    EXPECT_TRUE(Shown(W().Box()->tran_goodsEffect));
    Seconds(0.52);
    EXPECT_TRUE(Card()->aniOver);
    EXPECT_TRUE(Shown(Card()->goodsShowerObj->newFlag));

    // An item card can be dismissed at once; the second copy of the id is not new.
    ASSERT_TRUE(W().bgClicker->Click());
    EXPECT_EQ(Played(W().Box()).back(), "baoxiangdonghua2");
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->goodsShowerObj->numText->text, "3");
    Seconds(0.52);
    // The unlock of 10001 was used up by its first card, so this one carries no mark even though
    // the reply's list names the id.
    EXPECT_FALSE(Shown(Card()->goodsShowerObj->newFlag));
    ASSERT_TRUE(W().bgClicker->Click());
    // Exactly one card is left: the dismissed one is gone at once and the fairy's has taken its
    // place.
    EXPECT_EQ(Cards(), 1);

    // The fairy: its effect of rarity 1, taps ignored until its second clip ends.
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->showGoods);
    EXPECT_FALSE(Shown(W().Box()->tran_goodsEffect)) << "the item effect went with its card";
    // The effects are indexed from 0 and rarities from 1, so rarity 1 is element 0.
    EXPECT_TRUE(Shown(W().Box()->ElfEffectArr[0]));
    // The fairy's reveal is still running after 1.0 s and over after 1.6 s, while an item card was
    // done within 0.52 s.
    Seconds(1.0);
    EXPECT_FALSE(Card()->aniOver);
    EXPECT_FALSE(Shown(Card()->elfShowerObj->name));
    ASSERT_TRUE(W().bgClicker->Click());
    EXPECT_NE(Card(), nullptr) << "a fairy card stays until its reveal ends";
    Seconds(0.6);
    EXPECT_TRUE(Card()->aniOver);
    EXPECT_TRUE(Shown(Card()->elfShowerObj->name));
    EXPECT_TRUE(Shown(Card()->elfShowerObj->newFlag));
    EXPECT_TRUE(Shown(Card()->elfShowerObj->effectArr[0]));
    ASSERT_TRUE(W().bgClicker->Click());
    EXPECT_EQ(Cards(), 0);
    // The tap on the last card leaves the chest on its empty clip. The settlement opens a little
    // later, hence the wait that follows.
    EXPECT_EQ(Played(W().Box()).back(), "empty");

    Seconds(0.5);
    ASSERT_NE(DrawSettlementDialog::Ins, nullptr);
    auto& s = *DrawSettlementDialog::Ins;
    // The dialog has ten fixed cells. Three results fill the first three and the other seven must
    // be switched off.
    ASSERT_EQ(s.itemsArr.size(), 10u);
    EXPECT_EQ(s.titleImg->sprite, "sprite/chouka/title/title_ten.png");
    std::vector<bool> shown, fresh;
    for (const auto& cell : s.itemsArr) {
        shown.push_back(cell->activeSelf());
        auto* item = Tavu::BoundOn<DrawShowItem>(cell.get());
        fresh.push_back(item && Shown(item->newFlag));
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    // The marks follow the same rule as the cards: the first 10001 and the fairy are new, the
    // repeated 10001 is not.
    EXPECT_EQ(fresh, (std::vector<bool>{true, false, true, false, false, false, false, false, false, false}));
    auto* second = Tavu::BoundOn<DrawShowItem>(s.itemsArr[1].get());
    EXPECT_TRUE(Shown(second->count));
    EXPECT_EQ(second->count->text, "3");

    // The dimmer closes it and the window is back to choosing.
    s.OnBgClick();
    Seconds(0.5);
    EXPECT_EQ(W().mode, Mode::Normal);
    EXPECT_TRUE(Shown(W().backBtn));
    EXPECT_TRUE(Panel(1)->sceneObject->activeSelf());
    EXPECT_TRUE(Shown(W().btn_nextBox));
    // The finished results must be cleared, or the next reveal would start with the old ones.
    EXPECT_TRUE(W().itemsArr.empty());
    NewRequests();
    ASSERT_TRUE(Panel(1)->btn_onedraw->Click());
    EXPECT_EQ(Draws(), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A draw reply with no draw outstanding (pushed, or its draw answered) starts
// no reveal and leaves the one running alone; its items still reach the player.
TEST_F(DrawTest, AReplyNobodyAskedForRevealsNothing) {
    OpenDraw();
    // No button was tapped before this reply. The item still arrives, but the window does not
    // leave Normal.
    ASSERT_TRUE(Deliver(Reply(1, {{10002, 1}}, {10002}, "itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 1 } } }")));
    EXPECT_EQ(W().mode, Mode::Normal);
    EXPECT_TRUE(Shown(W().backBtn));
    EXPECT_EQ(GameData::Player->GetGoodsNum(10002), 1);

    ASSERT_TRUE(DrawAnswered(Reply(10, {{502, 1}, {500, 2}}, {})));
    Seconds(0.52);
    ASSERT_NE(Card(), nullptr);
    W().bgClicker->Click();
    // The index is 2 while the second and last result is on screen. The next tap therefore ends
    // the reveal, unless the reply below disturbs it.
    ASSERT_EQ(W().curItemShowIdx, 2);
    ASSERT_TRUE(Deliver(Reply(1, {{10002, 1}}, {}, "itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 2 } } }")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(10002), 2);
    EXPECT_EQ(W().curItemShowIdx, 2);
    EXPECT_EQ(Cards(), 1) << "the card on screen stays";
    W().bgClicker->Click();
    Seconds(0.5);
    ASSERT_NE(DrawSettlementDialog::Ins, nullptr);
    // The list is still that of the draw the player made; 10002 from the unasked reply is not
    // mixed in.
    EXPECT_EQ(DrawSettlementDialog::Ins->itemDatasArr, (std::vector<ItemIdNumStruct>{{502, 1}, {500, 2}}));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Leaving the window ends its wait: on the next visit a tap draws again, the
// first draw's late reply belongs to the visit that has gone and reveals
// nothing, and the new draw's reply reveals.
TEST_F(DrawTest, AWindowLeftWithADrawAwaitedDrawsAgainOnTheNextVisit) {
    OpenDraw();
    NewRequests();
    ASSERT_TRUE(Panel(1)->btn_tendraw->Click());
    ASSERT_EQ(Draws(), 1);
    // Leaving for the lobby and coming back starts a new visit while the ten-draw is still
    // unanswered.
    ToScene("LobbyController");
    ToScene("DrawController");
    Seconds(0.5);
    ASSERT_TRUE(Panel(1)->btn_onedraw->Click());
    EXPECT_EQ(Draws(), 1);
    // Two draws are outstanding now and the first reply answers the older one. It gives the player
    // item 502 but must not be taken for the answer to the one-draw just tapped.
    ASSERT_TRUE(Deliver(Reply(10, {{502, 1}}, {}, "itemsChange { itemsMap { key: 502 value { cfgId: 502 num: 1 } } }")));
    EXPECT_EQ(W().mode, Mode::Normal);
    EXPECT_EQ(GameData::Player->GetGoodsNum(502), 1);
    // This reply belongs to the current visit, so it starts the reveal.
    ASSERT_TRUE(Deliver(Reply(1, {{500, 2}}, {})));
    EXPECT_EQ(W().mode, Mode::Call);
}

TEST_F(DrawTest, AFairyWithoutItsRarityEffectStillEndsItsReveal) {
    OpenDraw();
    // The chest of this layout lacks the effect of rarity 1.
    W().Box()->ElfEffectArr.clear();
    // With the list emptied, looking up the effect of rarity 1 would read past its end unless the
    // size is checked first.
    ASSERT_TRUE(DrawAnswered(Reply(1, {{70101, 1}}, {}, "elfsChange { addUpdata { key: 7 value { cfgID: 70101 } } }")));
    Seconds(0.52);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(W().effectObj, nullptr);
    EXPECT_EQ(Errors(), (Lines{"DrawMainView.CallItemShow: the chest has no effect for rarity 1 of fairy 70101"}));
    // The reveal's end does not depend on the effect: the card is over after the usual 1.6 s and
    // can be dismissed, so the player is not stuck on it.
    Seconds(1.6);
    EXPECT_TRUE(Card()->aniOver);
    ASSERT_TRUE(W().bgClicker->Click());
    Seconds(0.5);
    EXPECT_NE(DrawSettlementDialog::Ins, nullptr);
}

TEST_F(DrawTest, AFairyCardWithoutAFairyRowReportsTheIdAndStillEnds) {
    OpenDraw();
    // The card is created directly under the window, without a draw, so that it can be given an id
    // no real reply in these tests uses.
    DrawCallShowItem* card = DrawCallShowItem::Create(W().transform.get(), {});
    ASSERT_NE(card, nullptr);
    // The first argument false picks the fairy side of the card, which needs a row for the id;
    // 99999 has none.
    card->ShowGoodsOrElf(false, {99999, 1}, true);
    EXPECT_EQ(Errors(), (Lines{"elfCfg is not find. id: 99999"}));
    Seconds(1.6);
    EXPECT_TRUE(card->aniOver);
    // Without a row there is no rarity to choose an effect by, so none may be lit.
    for (const auto& effect : card->elfShowerObj->effectArr) EXPECT_FALSE(effect->activeSelf());
}

TEST_F(DrawTest, ADestroyedCardRunsNothingLater) {
    OpenDraw();
    DrawCallShowItem* card = DrawCallShowItem::Create(W().transform.get(), {});
    ASSERT_NE(card, nullptr);
    card->ShowGoodsOrElf(false, {70101, 1}, true);
    // Taken after the reveal has started, so it includes the steps the card has scheduled.
    const std::size_t before = ScheduleUtil::Default()->scheduleList().size();
    Tavu::QZ::Destroy(card->sceneObject);
    Frames(1);
    // Destroying the object must take the card's pending steps off the shared scheduler; left
    // there, they would run on a card that no longer exists.
    EXPECT_LT(ScheduleUtil::Default()->scheduleList().size(), before);
    // Two seconds go past the 1.6 s of a fairy's reveal, so any step left behind would have run by
    // now.
    Seconds(2);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DrawTest, AHeldLaterFormWithAwakeningShowsInTheSettlement) {
    // The player already holds 70102, a later form of the line that 70101 opens. The draw then
    // gives two copies of the first form.
    OpenDraw(EnterText("elfs { elfsMap { key: 7 value { cfgID: 70102 awakenValue: 3 } } }"));
    ASSERT_TRUE(DrawAnswered(Reply(1, {{70101, 2}}, {})));
    Seconds(0.52);
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->showGoods) << "the line is held";
    EXPECT_TRUE(Shown(W().Box()->ElfEffectArr[0])) << "the drawn form's rarity";
    Seconds(1.6);
    W().bgClicker->Click();
    Seconds(0.5);
    ASSERT_NE(DrawSettlementDialog::Ins, nullptr);
    EXPECT_EQ(DrawSettlementDialog::Ins->titleImg->sprite, "sprite/chouka/title/title_one.png");
    auto* cell = Tavu::BoundOn<DrawShowItem>(DrawSettlementDialog::Ins->itemsArr[0].get());
    ASSERT_NE(cell, nullptr);
    // The settlement shows the form the player holds, whereas the reveal used the rarity of the
    // form drawn.
    EXPECT_EQ(cell->handler->ElfCfg->id(), 70102);
    EXPECT_TRUE(cell->awakeLabel->enabled);
    // The 2 is the number drawn, not the awakening value of 3 the elf already has.
    EXPECT_EQ(cell->awakeLabel->text, "觉醒度：+2");
    EXPECT_EQ(cell->effectPa->childCount(), 1);
}

TEST_F(DrawTest, AnActivityWithoutTableRowsKeepsItsPanelUnseenAndUntouchable) {
    cfg_gen::activity_list rows;
    // The rows to keep are copied into a new list first, because LoadBytes refills the very table
    // this loop is reading.
    for (const cfg_gen::activity_row& row : _cfg.activity)
        if (row.activity_id() == 1) *rows.add_datas() = row;
    rows.set_count(rows.datas_size());
    ASSERT_TRUE(_cfg.activity.LoadBytes(rows.SerializeAsString(), "fixture"));
    OpenDraw();
    // Activity 2 stays in the window's list although its row is gone, so the arrow still leads to
    // it.
    ASSERT_TRUE(W().btn_nextBox->Click());
    Seconds(1.3);
    EXPECT_EQ(Errors(), (Lines{"DrawMainView.ShowPanel: no activity row for activity_id 2"}));
    // The panel's moment at 1.2 s has passed, yet the group stays transparent and lets no touch
    // through. That is why the button below refuses its click.
    EXPECT_EQ(W().activityViews->alpha, 0);
    EXPECT_FALSE(W().activityViews->blocksRaycasts);
    EXPECT_FALSE(Panel(2)->btn_onedraw->Click());
    EXPECT_NE(W().Box(), nullptr) << "its chest still shows";
    EXPECT_TRUE(Shown(W().btn_preBox));
}

TEST_F(DrawTest, ALateReplyStillChangesThePlayerAndAMissingPriceIsReported) {
    OpenDraw();
    // A panel without its price setting shows no prices.
    DrawActivityView* panel = Panel(2);
    // The argument 3 becomes part of the setting's name, activity3Use, which the settings do not
    // have. The panel must report that name and carry on.
    panel->OpenView(std::nullopt, nullptr, ViewArgs::Of(std::int32_t{3}));
    EXPECT_EQ(Errors(), (Lines{"not find this filed in gameCfg: activity3Use"}));

    // Left in the middle of a chest change: nothing of it runs later.
    ASSERT_TRUE(W().btn_nextBox->Click());
    // Only 0.1 s of the change has run, so the sound, the new chest at 0.5 s and the panel at 1.2
    // s are all still to come.
    Seconds(0.1);
    log.Clear();
    ToScene("LobbyController");
    // Long enough for each of those steps to have run if leaving had not cancelled them.
    Seconds(1.5);
    // The window object can still be reached after leaving, but its mode and index are back to
    // their idle values.
    EXPECT_EQ(W().mode, Mode::None);
    EXPECT_EQ(W().curActivityIndex, 0);
    // Other features may log errors of their own in the lobby, so only records that mention Draw
    // fail the test.
    for (const std::string& e : Errors()) EXPECT_EQ(e.find("Draw"), std::string::npos) << e;
    // The change data is applied even though no draw window is open to show the results.
    ASSERT_TRUE(Deliver(Reply(10, {{502, 4}}, {}, "itemsChange { itemsMap { key: 502 value { cfgId: 502 num: 4 } } }")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(502), 4);
}

}  // namespace
}  // namespace layer::lobbytest
