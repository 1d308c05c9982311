// Entrusts: the delivery rule and the star row, the board and its cards (the
// countdown across its last second), the delivery dialog's request, its
// reward show and flight, refusing, and bad slots.
#include <gtest/gtest.h>

#include "cfg_msg/item.pb.h"
#include "client/entrust.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/AwardShowWidget.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "system/Town/Entrust/EntrustBoardDialog.h"
#include "system/Town/Entrust/EntrustDeliverDialog.h"
#include "system/Town/Entrust/EntrustDescribeItem.h"
#include "system/Town/EntrustController.h"
#include "system/Town/TownFixture.h"
#include "util/tavu/TimeUtil.h"

namespace layer::towntest {
namespace {

using Enum::Opcode;
using Step = ItemDisplayShelfDialog::Step;

// Root path of the delivery dialog in the scene; the tests append a button name to it with P, so a
// renamed prefab breaks the clicks and not the checks on fields.
constexpr std::string_view kDeliver = "Canvas/LayoutDialog/task_detail_popup";

// An entrust record: row, NPC position, the item and count asked, the
// rewards ("id:num" pairs) and the refresh time.
std::string Entrust(int row, int npc, int item, int num, const std::vector<std::pair<int, int>>& rewards,
                    std::int64_t refresh = 0) {
    // The result is protobuf text without outer braces: Town and OpenBoard wrap it in
    // entrustsList, Accomplished in entrust. A refresh time of 0 gives a card that shows its
    // entrust at once.
    std::string text = "cfgId: " + std::to_string(row) + " npcIndex: " + std::to_string(npc) + " deliveryItem { cfgId: " +
                       std::to_string(item) + " num: " + std::to_string(num) + " }";
    // Each reward becomes one more entry of a repeated field, so the order of the pairs is the
    // order of the reward tiles.
    for (auto [id, n] : rewards) text += " rewardItems { cfgId: " + std::to_string(id) + " num: " + std::to_string(n) + " }";
    return text + " refreshTime: " + std::to_string(refresh);
}

// Item 500 is held at 1200 in each town built here. List other ids in held, since a second entry
// with key 500 would compete with it.
std::string Items(const std::vector<std::pair<int, int>>& held) {
    std::string text = "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } }";
    for (auto [id, n] : held)
        text += " itemsMap { key: " + std::to_string(id) + " value { cfgId: " + std::to_string(id) +
                " num: " + std::to_string(n) + " } }";
    return text + " }\n";
}

// Slots are counted from 1 in the tests, the dialog arguments and EntrustController, but from 0 on
// the wire and in the grid. The helpers take the 1-based slot and subtract one where a reply or a
// grid cell needs it.
class EntrustTest : public TownFixture {
protected:
    // The town with the slots and goods given.
    void Town(const std::vector<std::string>& slots, const std::vector<std::pair<int, int>>& held = {}) {
        // The order of the strings decides the slots: the first one becomes slot 1. An empty list
        // gives a town without entrusts.
        std::string entrusts = "entrusts {";
        for (const auto& s : slots) entrusts += " entrustsList { " + s + " }";
        EnterTown("tasksMap { key: 4 value { state: 1 } }", entrusts + " }\n" + Items(held));
    }
    // The board through its data reply, its cards popped in.
    void OpenBoard(const std::vector<std::string>& slots, double seconds = 0.5) {
        // The board is not opened by a call; delivering the data reply is what brings it up. A
        // failed ASSERT in this helper returns from the helper alone, so the test body goes on
        // after it.
        Veltara::G2C_EntrustGetData reply;
        std::string text = "entrusts {";
        for (const auto& s : slots) text += " entrustsList { " + s + " }";
        reply = Parse<Veltara::G2C_EntrustGetData>(text + " }");
        ASSERT_TRUE(Deliver(reply));
        Seconds(seconds);
        ASSERT_NE(EntrustBoardDialog::Ins, nullptr);
        ASSERT_EQ(EntrustBoardDialog::Ins->ViewState, BaseView::Show);
    }
    // Needs the board to exist, so call OpenBoard first. The result is null when the grid is
    // missing or the cell is not an entrust card.
    static EntrustDescribeItem* Card(int slot) {
        auto* grid = EntrustBoardDialog::Ins->gridLoop.get();
        return grid ? dynamic_cast<EntrustDescribeItem*>(grid->ShownCell(slot - 1)) : nullptr;
    }
    // The delivery dialog of a slot, its open clip ended.
    void OpenDeliver(int slot) {
        // Thirty frames are half a second at the 60 frames a second the tests count with, which is
        // enough for the open clip.
        UIManager::Ins->OpenDialog<EntrustDeliverDialog>(ViewArgs::Of(EntrustDeliverDialog::Args{slot}));
        Frames(30);
        ASSERT_EQ(EntrustDeliverDialog::Ins->ViewState, BaseView::Show);
        // Drops the requests sent so far, so that a later NewRequests holds just what the test
        // itself caused.
        NewRequests();
    }
    static EntrustDeliverDialog* D() { return EntrustDeliverDialog::Ins; }
    // The clips asked of the live envoy, in order. Without a live envoy the list is empty, so read
    // it while the dialog is still closing and not after.
    static std::vector<std::string> Clips() {
        std::vector<std::string> out;
        if (Tavu::ViewEnvoy* envoy = D()->LiveEnvoy())
            for (const auto& r : envoy->requests) out.push_back(r.clip);
        return out;
    }
    // A missing tile counts as not shown; the condition is a bool and adds 0 or 1.
    static int TilesShown() {
        int n = 0;
        for (auto& tile : D()->awardWidgetArr) n += tile && tile->activeSelf();
        return n;
    }
    // Paths of the sound effects played since the last SoundManager Reset; a test that compares
    // the whole list resets first.
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : Veltara::SoundManager::Instance().effects) out.push_back(e.path);
        return out;
    }
    // The accomplish reply for a slot, with an optional change block.
    static Veltara::G2C_EntrustAccomplish Accomplished(int slot, const std::string& next, const std::string& change = "") {
        // The reply carries the slot as a 0-based idx and the entrust that takes the slot next.
        // With an empty change, changeData is left out altogether instead of being sent empty.
        return Parse<Veltara::G2C_EntrustAccomplish>((change.empty() ? "" : "changeData { " + change + " } ") +
                                                     "idx: " + std::to_string(slot - 1) + " entrust { " + next + " }");
    }
};

TEST_F(EntrustTest, TheDeliveryRuleTakesTheExactGradeFirstAndCountsMaterialsEvenAtZero) {
    // The name goes into the trace of a failing case. The pay map is compared whole, so an entry
    // with count 0 differs from no entry.
    struct Case {
        const char* name;
        std::string slot;
        std::vector<std::pair<int, int>> held;
        std::int64_t lacking, total;
        ItemCountMap pay;
    };
    // In the third case 3 of item 40022 are asked and none is held: the one 40023 goes first, then
    // 2 of the five 40024. The total is 3 and not 6, because it counts what would be paid. In the
    // fourth case the nine 40021 do not help, as 40014 is the top grade, so 1 is still lacking.
    const Case cases[] = {
        {"material, 3 of 5", Entrust(1, 0, 10001, 5, {}), {{10001, 3}}, 2, 3, {{10001, 3}}},
        {"material, none held", Entrust(1, 0, 10001, 5, {}), {}, 5, 0, {{10001, 0}}},
        {"product of rarity 2, higher grades", Entrust(2, 0, 40022, 3, {}), {{40023, 1}, {40024, 5}}, 0, 3,
         {{40023, 1}, {40024, 2}}},
        {"product at the top grade: only its own id", Entrust(2, 0, 40014, 2, {}), {{40014, 1}, {40021, 9}}, 1, 1,
         {{40014, 1}}},
    };
    // Each case gets a town of its own: TearDown and SetUp at the end of the round clear the
    // entrusts and goods before the next. The last round leaves a fresh fixture for the check
    // after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Town({c.slot}, c.held);
        const auto rule = EntrustController::EqualAboveRarityItems(1);
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(rule->lacking, c.lacking);
        EXPECT_EQ(rule->total, c.total);
        EXPECT_EQ(rule->payItems, c.pay);
        TearDown();
        SetUp();
    }
    // One entrust makes slot 1 the last valid slot. Slot 2 gives no rule, and the error names the
    // slot asked for.
    Town({Entrust(1, 0, 10001, 5, {})});
    EXPECT_FALSE(EntrustController::EqualAboveRarityItems(2).has_value());
    EXPECT_EQ(Errors(), Lines{"EntrustController.EqualAboveRarityItems: no entrust in slot 2"});
}

TEST_F(EntrustTest, StarRowsShowEachGradeAndOneEmptyStarBelowTheTop) {
    Town({});
    // Sprite 0 is a filled star and sprite 1 an empty one. Item 40012 has two filled and one
    // empty; 40014 has four filled and no empty one, since no grade lies above it.
    const std::pair<int, std::string> cases[] = {
        {40011, "<sprite=0><sprite=1>"},
        {40012, "<sprite=0><sprite=0><sprite=1>"},
        {40014, "<sprite=0><sprite=0><sprite=0><sprite=0>"},
        {10001, ""},  // a material has no stars
    };
    for (const auto& [item, stars] : cases) EXPECT_EQ(EntrustController::StarRow(_cfg.get_item(item)), stars) << item;
}

TEST_F(EntrustTest, TheBoardsCardsShowTheirEntrustOrTheirCountdown) {
    Town({}, {{10001, 3}});
    // At the start of a server second, so that the counts below are exact.
    while (TimeUtil::GetServerMilliSecond() % 1000 != 0) Frames(1, 0.001);
    // Read after the clock is aligned, so the refresh times below lie whole seconds ahead of the
    // moment the board opens.
    const std::int64_t now = TimeUtil::GetServerSecond();
    // Slots 1 and 2 are ready, a material and a product. Slot 3 refreshes in 5401 seconds and slot
    // 4 in 59, one for each format of the countdown.
    OpenBoard({Entrust(1, 0, 10001, 5, {{500, 100}, {507, 20}}),
               Entrust(2, 1, 40022, 3, {{500, 200}, {507, 40}, {502, 1}}),
               Entrust(1, 1, 10001, 5, {{500, 100}}, now + 90 * 60 + 1),
               Entrust(1, 1, 10001, 5, {{500, 100}}, now + 59)},
              0.5);
    EXPECT_EQ(EntrustBoardDialog::Ins->gridLoop->ItemCount(), 4);

    EntrustDescribeItem* first = Card(1);
    ASSERT_NE(first, nullptr);
    // The two panels exclude each other: content for an entrust that is ready, waiting for one
    // that still counts down.
    EXPECT_TRUE(first->contentPanel->activeSelf());
    EXPECT_FALSE(first->waitingPanel->activeSelf());
    EXPECT_EQ(first->taskName->text, "Herbs for the road");
    EXPECT_EQ(first->taskCon->label, "3/5");
    EXPECT_FALSE(first->taskCon->reach);
    // The coin label takes its count from reward 500 and the experience label from reward 507; a
    // third reward has no label and turns on the bonus mark instead.
    EXPECT_EQ(first->coinLabel->text, "100");
    EXPECT_EQ(first->expLabel->text, "20");
    EXPECT_FALSE(first->bonus->activeSelf()) << "two rewards";
    EXPECT_FALSE(first->sign_product->activeSelf());
    EXPECT_EQ(first->img_headIcon->sprite, "sprite/npc/small/5.png");

    EntrustDescribeItem* second = Card(2);
    EXPECT_TRUE(second->bonus->activeSelf()) << "three rewards";
    EXPECT_TRUE(second->sign_product->activeSelf());
    EXPECT_EQ(second->qualityFlag->text, "<sprite=0><sprite=0><sprite=1>");
    // The town holds material 10001 alone, so nothing counts towards the product asked for.
    EXPECT_EQ(second->taskCon->label, "0/3");

    // Waiting cards count down; one cannot be opened.
    EXPECT_TRUE(Card(3)->waiting);
    // With an hour or more left the text gives hours and minutes: 5401 seconds read as 1 hour 30
    // minutes. Below an hour it gives minutes and seconds, as on card 4.
    EXPECT_EQ(Card(3)->timeCount->text, "1时30分");
    EXPECT_EQ(Card(4)->timeCount->text, "0分59秒");
    // The click itself must succeed, so the button is there; the refusal shows in the dialog not
    // opening.
    ASSERT_TRUE(Click("Canvas/LayoutDialog/task_board_View/gridLoop/Content/task_item[4]/frameBtn"));
    Frames(30);
    // The dialog may not have been created yet in this test, hence the check for null before its
    // state is read.
    EXPECT_TRUE(D() == nullptr || D()->ViewState != BaseView::Show);

    // Across the last second: zero minutes and zero seconds for one second,
    // then the entrust already held, with nothing asked.
    NewRequests();
    // The sum behind it: 0.5 s in OpenBoard, 0.5 s after the click and 3510 frames, or 58.5 s,
    // here.
    Frames(59 * 60 - 30);  // 59.5 s since the reply: the refresh second itself
    EXPECT_EQ(Card(4)->timeCount->text, "0分0秒");
    // At zero the card still waits: it turns when the server second has passed the refresh time,
    // not when it reaches it.
    EXPECT_TRUE(Card(4)->waiting);
    Frames(60);
    EXPECT_FALSE(Card(4)->waiting);
    EXPECT_TRUE(Card(4)->contentPanel->activeSelf());
    EXPECT_FALSE(Card(4)->waitingPanel->activeSelf());
    // The board's reply already held the entrust of slot 4, so the card turns from its own data
    // and no request goes out.
    EXPECT_TRUE(NewRequests().empty());

    // The counterpart to the click on card 4: the same button on a ready card opens the dialog,
    // and with the slot of that card.
    ASSERT_TRUE(Click("Canvas/LayoutDialog/task_board_View/gridLoop/Content/task_item[1]/frameBtn"));
    Frames(30);
    ASSERT_NE(D(), nullptr);
    EXPECT_EQ(D()->ViewState, BaseView::Show);
    EXPECT_EQ(D()->idx, 1);
}

TEST_F(EntrustTest, TheDeliveryDialogShowsTheRequestAndRefusesWhatIsStillLacking) {
    // Slot 1 asks for a material with 3 of 5 held and has three rewards; slot 2 asks for a product
    // and has one. The dialog is opened on both in turn, so leftovers of the first would show in
    // the second.
    Town({Entrust(1, 1, 10001, 5, {{500, 100}, {507, 20}, {502, 1}}), Entrust(2, 0, 40022, 3, {{500, 200}})},
         {{10001, 3}});
    OpenDeliver(1);
    EXPECT_EQ(D()->NpcName->text, "委托人：Farmer Oswin");
    EXPECT_EQ(D()->taskName->text, "Feed for the goats");
    // The introduction is indented by four spaces; the size check proves that text follows the
    // indent.
    EXPECT_EQ(D()->taskIntroduce->text.substr(0, 4), "    ");
    EXPECT_GT(D()->taskIntroduce->text.size(), 4u);
    EXPECT_EQ(D()->taskCon->label, "3/5");
    EXPECT_FALSE(D()->deliveryBtn->touchEnabled);
    EXPECT_EQ(D()->starflag->text, "");
    // The tip and the stars go with products. Slot 1 asks for a material, so both stay away here
    // and appear for slot 2.
    EXPECT_FALSE(D()->text_tip->gameObject()->activeSelf());
    EXPECT_EQ(TilesShown(), 3);
    // Only the item reward glows.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(D()->awardWidgetArr[i]->FindChild("wuping_glow") != nullptr, i == 2) << i;

    // The button is disabled, so the handler is called directly: it must check the count itself,
    // and 5 asked less 3 held leaves the 2 in its message.
    D()->OnDeliveryBtn();
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_EQ(Errors(), Lines{"EntrustDeliverDialog.OnDeliveryBtn: still lacking 2"});

    // Closing before delivering plays the entry clip.
    UIManager::Ins->CloseDialog<EntrustDeliverDialog>();
    EXPECT_EQ(Clips(), std::vector<std::string>{"task_entry"});
    // Lets the close finish, so that the next opening starts from a closed dialog.
    Frames(30);

    OpenDeliver(2);
    EXPECT_EQ(D()->starflag->text, "<sprite=0><sprite=0><sprite=1>");
    EXPECT_TRUE(D()->text_tip->gameObject()->activeSelf());
    // Down from three: the tiles of the earlier opening are hidden again.
    EXPECT_EQ(TilesShown(), 1);
}

TEST_F(EntrustTest, ADeliveryShowsTheRewardsThenTapsBounceAndFlyThemAndClose) {
    // Six are held and five asked, so one must stay: paying the whole stock would show in the
    // request and in the count after the reply.
    Town({Entrust(1, 0, 10001, 5, {{500, 100}, {507, 20}})}, {{10001, 6}});
    // The board has to be open as well, because the card of slot 1 is checked after the reply.
    OpenBoard({Entrust(1, 0, 10001, 5, {{500, 100}, {507, 20}})});
    OpenDeliver(1);
    ASSERT_TRUE(D()->deliveryBtn->touchEnabled);
    ASSERT_TRUE(Click(P(kDeliver, "deliveryBtn")));
    auto sent = LastRequest<Veltara::C2G_EntrustAccomplish>();
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_EntrustAccomplish)}));
    // Slot 1 goes out as idx 0.
    EXPECT_EQ(sent.idx(), 0);
    ASSERT_EQ(sent.payitems().size(), 1u);
    EXPECT_EQ(sent.payitems().at(10001), 5);

    // The reply: the board's card shows the next entrust, waiting, before the show starts.
    Veltara::SoundManager::Instance().Reset();
    ASSERT_TRUE(Deliver(Accomplished(1, Entrust(1, 0, 10001, 5, {{500, 100}}, TimeUtil::GetServerSecond() + 600),
                                     "itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 1 } } }")));
    // The change block gives the new count held, not a difference: num 1 replaces the 6.
    EXPECT_EQ(GameData::Player->GetGoodsNum(10001), 1);
    EXPECT_TRUE(Card(1)->waiting);
    EXPECT_EQ(D()->viewState, Enum::EntrustDeliverDialog::awardShow);
    EXPECT_EQ(Clips(), std::vector<std::string>{"task_bonus"});
    EXPECT_EQ(Effects(), std::vector<std::string>{"sounds/reward_1.mp3"});
    EXPECT_TRUE(Tavu::BoundOn<AwardShowWidget>(D()->awardWidgetArr[0].get())->light->gameObject()->activeSelf());
    EXPECT_TRUE(UIManager::Ins->GetCurChainDialog() == D()) << "no experience display: level and experience kept";

    // Taps while the clip plays do nothing; then one bounces, later ones wait.
    D()->OnBgClick();
    // The step stays at display while the bonus clip runs, so an early tap cannot cut the show
    // short.
    EXPECT_EQ(D()->step, Step::display);
    // One second lets the bonus clip end; from then on a tap counts.
    Frames(60);
    D()->OnBgClick();
    EXPECT_EQ(D()->step, Step::itemDuang);
    D()->OnBgClick();
    // A second tap must not start the bounce again, or the flight would begin late or twice.
    EXPECT_EQ(D()->step, Step::itemDuang);
    Frames(27);  // the bounce lasts 0.4 s
    EXPECT_EQ(D()->step, Step::itemFly);
    // The tiles are hidden as soon as the flight starts.
    EXPECT_EQ(TilesShown(), 0);
    D()->OnBgClick();
    EXPECT_EQ(D()->step, Step::itemFly);
    Frames(33);  // the flight lasts 0.5 s
    const std::vector<std::string> effects = Effects();
    // One collect sound for each reward entry, so two here, whatever the counts of 100 and 20.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sounds/collect2.wav"), 2);
    // The end of the flight starts the close by itself; no further tap is needed.
    EXPECT_EQ(D()->step, Step::flyOver);
    EXPECT_EQ(Clips(), std::vector<std::string>{"close"}) << "after a delivery, the default close";
    Frames(30);
    // The step returns to none once the dialog is gone, so the next opening does not start in the
    // middle of a show.
    EXPECT_EQ(D()->step, Step::none);
    EXPECT_EQ(D()->ViewState, BaseView::Empty);
}

TEST_F(EntrustTest, AChainClearedDuringTheBounceLeavesNoStepToRun) {
    Town({Entrust(1, 0, 10001, 5, {{500, 100}, {507, 20}})}, {{10001, 6}});
    OpenDeliver(1);
    ASSERT_TRUE(Click(P(kDeliver, "deliveryBtn")));
    // Neither a change block nor a refresh time is given: this test needs the reward show alone.
    ASSERT_TRUE(Deliver(Accomplished(1, Entrust(1, 0, 10001, 5, {{500, 100}}))));
    Frames(60);
    D()->OnBgClick();
    // The chain must be cleared with the bounce still running, since the next step is then
    // pending; in another step the checks below would prove nothing.
    ASSERT_EQ(D()->step, Step::itemDuang);
    // The item-source road clears the chain: the dialog goes at once.
    UIManager::Ins->ClearAllLink();
    Veltara::SoundManager::Instance().Reset();
    // Two seconds are well beyond the 0.4 s bounce and the 0.5 s flight, so a step left behind
    // would have run by now.
    Frames(120);
    EXPECT_EQ(D()->step, Step::none);
    EXPECT_TRUE(Effects().empty()) << "no flight, no collect sound";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EntrustTest, ALevelChangeOpensTheExperienceDisplayFirstAndNoRewardsCloseAtTheFirstTap) {
    // One piece asked, one held and no rewards: the delivery is possible, but there is no tile to
    // bounce or fly.
    Town({Entrust(1, 0, 10001, 1, {})}, {{10001, 1}});
    OpenDeliver(1);
    EXPECT_EQ(TilesShown(), 0);
    ASSERT_TRUE(Click(P(kDeliver, "deliveryBtn")));
    // The change block with level and experience is what brings up the experience display; the
    // delivery test sends none and expects no display.
    ASSERT_TRUE(Deliver(Accomplished(1, Entrust(1, 0, 10001, 1, {}), "ostrelanChange { level: 6 exp: 3 }")));
    // No frame passes between the reply and this check: the display opens within the handling of
    // the reply.
    ASSERT_NE(ECDTopWidgetDialog::Ins, nullptr);
    EXPECT_EQ(ECDTopWidgetDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(D()->viewState, Enum::EntrustDeliverDialog::awardShow);
    Frames(60);
    // With no rewards the tap skips the bounce and the flight and goes straight to the close.
    D()->OnBgClick();
    Frames(30);
    EXPECT_EQ(D()->ViewState, BaseView::Empty) << "no rewards: closed at the first tap";
}

TEST_F(EntrustTest, RefusingSendsAtOnceAndTheReplyReplacesTheSlotAndCloses) {
    // The second slot is refused, so a mix-up of slot and idx would show in the request and in the
    // card replaced.
    Town({Entrust(1, 0, 10001, 5, {{500, 100}}), Entrust(1, 1, 10001, 4, {{500, 100}})});
    OpenBoard({Entrust(1, 0, 10001, 5, {{500, 100}}), Entrust(1, 1, 10001, 4, {{500, 100}})});
    OpenDeliver(2);
    ASSERT_TRUE(Click(P(kDeliver, "RefuseBtn")));
    EXPECT_EQ(LastRequest<Veltara::C2G_EntrustRefuse>().idx(), 1);
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_EntrustRefuse)}));
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustRefuse>("idx: 1 entrust { " +
                                                          Entrust(2, 0, 40022, 3, {{500, 200}}) + " }")));
    // EntrustArr is keyed by the 1-based slot, so idx 1 of the reply lands at 2.
    EXPECT_EQ(GameData::Player->EntrustArr.at(2)->deliveryItem->itemCfg->id(), 40022);
    EXPECT_TRUE(Card(2)->sign_product->activeSelf()) << "the board redrew the card";
    // Refusing closes with the entry clip, like a plain close; the default close clip belongs to a
    // finished delivery.
    EXPECT_EQ(Clips(), std::vector<std::string>{"task_entry"});
    Frames(30);
    EXPECT_EQ(D()->ViewState, BaseView::Empty);
}

TEST_F(EntrustTest, ASlotBeyondTheEntrustsShowsNothingAndSendsNothing) {
    Town({Entrust(1, 0, 10001, 5, {{500, 100}})}, {{10001, 9}});
    // The dialog does open for a slot without an entrust; it stays empty with its delivery button
    // disabled.
    OpenDeliver(3);
    EXPECT_EQ(TilesShown(), 0);
    EXPECT_FALSE(D()->deliveryBtn->touchEnabled);
    // Both handlers are called directly, so each must find the missing entrust itself before it
    // builds a request.
    D()->OnDeliveryBtn();
    D()->OnRefuseBtn();
    EXPECT_TRUE(NewRequests().empty());
    const Lines errors = Errors();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(errors.empty());
    for (const auto& e : errors) EXPECT_NE(e.find("no entrust in slot 3"), std::string::npos) << e;
}

TEST_F(EntrustTest, TheBoardAndTheDialogLeaveNoListenerBehind) {
    Town({Entrust(1, 0, 10001, 5, {{500, 100}})});
    // Counts are taken after the town is entered and before either dialog opens, so listeners that
    // live with the town are not held against the dialogs.
    const auto before = std::vector<std::size_t>{Listeners(Enum::TriggerMgr::OnEntrustAccomplish),
                                                 Listeners(Enum::TriggerMgr::OnEntrustRefuse),
                                                 Listeners(Enum::TriggerMgr::JumpToBegin)};
    // Two rounds, so that a listener left by the first would add to the count in the second.
    for (int round = 0; round < 2; ++round) {
        OpenBoard({Entrust(1, 0, 10001, 5, {{500, 100}})});
        OpenDeliver(1);
        // Reopened during its close: one listener at every moment.
        UIManager::Ins->CloseDialog<EntrustDeliverDialog>();
        // Two frames keep the close clip running, so the dialog is opened again before its close
        // has ended.
        Frames(2);
        UIManager::Ins->OpenDialog<EntrustDeliverDialog>(ViewArgs::Of(EntrustDeliverDialog::Args{1}));
        Frames(30);
        // Two more than before: one for the board and one for the delivery dialog. A close that
        // dropped its listener late, or an opening that added a second one, would change the sum.
        EXPECT_EQ(Listeners(Enum::TriggerMgr::OnEntrustAccomplish), before[0] + 2);
        UIManager::Ins->CloseDialog<EntrustDeliverDialog>();
        // A jump elsewhere closes the board.
        TriggerMgr::Trigger(Enum::TriggerMgr::JumpToBegin);
        Frames(30);
        EXPECT_EQ(EntrustBoardDialog::Ins->ViewState, BaseView::Empty);
    }
    // Back to the exact starting counts, so no listener was left behind and none was removed too
    // often.
    EXPECT_EQ(Listeners(Enum::TriggerMgr::OnEntrustAccomplish), before[0]);
    EXPECT_EQ(Listeners(Enum::TriggerMgr::OnEntrustRefuse), before[1]);
    EXPECT_EQ(Listeners(Enum::TriggerMgr::JumpToBegin), before[2]);
}

}  // namespace
}  // namespace layer::towntest
