// The town shops: the goods order, the goods cells (price, badge, count,
// masks), the buy flow through the deal panel with its local refusals, the
// purchase and refresh replies, the shopkeeper's bubble and the countdowns.
#include <gtest/gtest.h>

#include "client/shop.pb.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/Town/Shop/FurnitureShopDialog.h"
#include "system/Town/Shop/MysteryShopDialog.h"
#include "system/Town/Shop/PayShopDialog.h"
#include "system/Town/Shop/ShopGoodsItem.h"
#include "system/Town/Shop/SundryShopDialog.h"
#include "system/Town/ShopController.h"
#include "system/Town/TownFixture.h"
#include "util/tavu/TimeUtil.h"

namespace layer::towntest {
namespace {

using Enum::Opcode;

// Object names differ from class names here: SundryShopDialog lives under CoinShop, and
// PayShopDialog under RMBShop.
constexpr std::string_view kSundry = "Canvas/LayoutDialog/CoinShop";
// The deal panel belongs to StuffInfoDialog's view, so its state is read from that dialog and its
// texts from this path.
constexpr std::string_view kDeal = "Canvas/LayoutDialog/UIItemInfoPopup/stuffDealPanel";

// One entry of a shop's goods; joined fragments add up to the list. num is the units per purchase,
// buyTimes the purchases already made, and discount the price factor in ten-thousandths: 7500
// charges 75 percent, 10000 the full price.
std::string Goods(int id, int num, int buyTimes, int discount) {
    return "shopGoodses { cfgID: " + std::to_string(id) + " num: " + std::to_string(num) +
           " buyTimes: " + std::to_string(buyTimes) + " discount: " + std::to_string(discount) + " }";
}

// The usual course is Town, OpenShop, Deal: the player's money first, then the shop that a reply
// opens, then the panel a cell opens.
class ShopTest : public TownFixture {
protected:
    // The town with that much gold, crystals and furniture coin.
    void Town(int gold = 1200, int crystals = 0, int coins = 0) {
        // Item 500 is the gold, 501 the crystals and 508 the furniture coin; the refusal tests
        // choose these amounts to fall just short.
        EnterTown("tasksMap { key: 4 value { state: 1 } }",
                  "items { itemsMap { key: 500 value { cfgId: 500 num: " + std::to_string(gold) +
                      " } } itemsMap { key: 501 value { cfgId: 501 num: " + std::to_string(crystals) +
                      " } } itemsMap { key: 508 value { cfgId: 508 num: " + std::to_string(coins) + " } } }\n");
    }
    // A shop's data reply: stored, then the shop opens, its clip ended.
    void OpenShop(const std::string& shop) {
        // The type inside the text decides which shop dialog opens, so callers look at the
        // matching Ins afterwards.
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopGetData>("shop { " + shop + " }")));
        Frames(30);
        NewRequests();
        log.Clear();
    }
    static Tavu::ScrollList* Grid(ShopBase* shop) { return shop->gridview.get(); }
    // The index follows the sorted ShopGoods list, not the order in the reply. The result is null
    // when that place shows no goods cell.
    static ShopGoodsItem* Cell(ShopBase* shop, int index0) {
        return dynamic_cast<ShopGoodsItem*>(Grid(shop)->ShownCell(index0));
    }
    static std::string Text(const Tavu::Ref<Tavu::UI::UIText>& t) { return t ? t->text : "<none>"; }
    static std::string Text(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Reads the object's own flag and ignores its parents.
    static bool Shown(const Tavu::Ref<Tavu::GameObject>& g) { return g && g->activeSelf(); }
    static std::string Toast() { return Text("Canvas/LayoutDialog/UITip/Text"); }
    // Taps the cell, then raises the deal panel's count from 1 to `count`.
    void Deal(ShopGoodsItem* cell, int count) {
        // A failed ASSERT here leaves the helper alone; the calling test runs on.
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->btn_click->Click());
        Frames(30);
        ASSERT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);
        // The panel opens at 1, so count 2 needs one tap and count 1 none. Sold-out goods are
        // opened with count 1 for that reason, as their panel starts at 0.
        for (int i = 1; i < count; ++i) ASSERT_TRUE(Click(P(kDeal, "numSelectWidget/add")));
    }
};

TEST_F(ShopTest, GoodsSortDiscountedFirstThenByIdAndAShopNotHeldLeavesTheListAsItWas) {
    Town();
    const auto shop = Parse<Veltara::ShopData>("type: 1 " + Goods(40, 1, 0, 10000) + Goods(10, 1, 0, 10000) +
                                               Goods(30, 1, 0, 7500) + Goods(20, 1, 0, 8000));
    GameData::Player->UpdateShopData(&shop);
    ShopController::SortShopGoods(1);
    // The size of the discount plays no part: 20 at 8000 comes before 30 at 7500 because its id is
    // lower. The undiscounted 10 and 40 follow, again by id.
    EXPECT_EQ(ShopController::ShopGoods, (std::vector<std::int32_t>{20, 30, 10, 40}));
    ShopController::SortShopGoods(5);
    EXPECT_EQ(ShopController::ShopGoods, (std::vector<std::int32_t>{20, 30, 10, 40}));
    // Asking for a shop the player doesn't hold logs one error and keeps the earlier list.
    EXPECT_EQ(Errors(), Lines{"ShopController.SortShopGoods: the player holds no shop of type 5"});
}

TEST_F(ShopTest, TheDiscountBadgeIsATenthOfTheFactorAsARealAndTheMaximumNeverFallsBelowZero) {
    // The factor is divided by 1000 and keeps at least one decimal: 8000 gives 8.0 and 8850 gives
    // 8.85. Integer division would lose the fraction.
    for (auto [discount, text] : {std::pair{8000, "8.0折"}, {7500, "7.5折"}, {8850, "8.85折"}, {10000, "10.0折"}})
        EXPECT_EQ(ShopDeal::DiscountText(discount), text) << discount;
    Town();
    // Goods 40 allows 5 purchases.
    const auto shop = Parse<Veltara::ShopData>("type: 1 " + Goods(40, 1, 3, 10000) + Goods(10, 1, 0, 10000));
    GameData::Player->UpdateShopData(&shop);
    const auto& goods = GameData::Player->Shops.at(1)->ShopGoodses;
    // Limit 5 less 3 bought leaves 2. Goods 10 has no limit, so its count is capped at 99.
    EXPECT_EQ(ShopDeal::Of(*goods.at(40)).maxCount, 2);
    EXPECT_EQ(ShopDeal::Of(*goods.at(10)).maxCount, 99);
    // More bought than allowed: 5 - 7 would be -2, which has to become 0 and still count as sold
    // out.
    goods.at(40)->BuyTimes = 7;
    EXPECT_EQ(ShopDeal::Of(*goods.at(40)).maxCount, 0);
    EXPECT_TRUE(ShopDeal::Of(*goods.at(40)).soldOut);
}

TEST_F(ShopTest, TheSundryShopShowsItsKeeperAndCellsWithPriceBadgeCountAndTheMaskOfTheirState) {
    Town();
    // Sent as 10, 30, 40, 20 and sorted to 20, 30, 10, 40, so the cells below are 1 for goods 30,
    // 2 for goods 10 and 3 for goods 40.
    OpenShop("type: 1 nextTime: 1800090000 " + Goods(10, 1, 0, 10000) + Goods(30, 3, 0, 7500) + Goods(40, 1, 5, 10000) +
             Goods(20, 5, 5, 8000));
    SundryShopDialog* shop = SundryShopDialog::Ins;
    ASSERT_EQ(shop->ViewState, BaseView::Show);
    EXPECT_EQ(ShopController::ShopGoods, (std::vector<std::int32_t>{20, 30, 10, 40}));
    ASSERT_EQ(Grid(shop)->ItemCount(), 4);
    EXPECT_EQ(Grid(shop)->listId, 1);

    // 20: discounted and sold out (goods 20 is unlimited in the table: not sold out).
    ShopGoodsItem* discounted = Cell(shop, 1);  // 30: 15 x 3 x 0.75 = 33.75
    // The price is rounded up, 33.75 to 34, so a part of a coin is charged as a whole one.
    EXPECT_EQ(Text(discounted->text_cost), "34");
    EXPECT_EQ(Text(discounted->text_discount), "7.5折");
    EXPECT_EQ(Text(discounted->text_num), "x3");
    EXPECT_TRUE(Shown(discounted->rt_discount));
    EXPECT_FALSE(Shown(discounted->rt_tip));
    EXPECT_EQ(Text(discounted->text_name), "Stone Apple Seed");
    EXPECT_EQ(discounted->img_cost->sprite, "sprite/common/item/small/500.png");

    ShopGoodsItem* plain = Cell(shop, 2);  // 10: one per purchase, no count text
    EXPECT_EQ(Text(plain->text_num), "");
    EXPECT_EQ(Text(plain->text_cost), "10");
    EXPECT_FALSE(Shown(plain->rt_discount));

    ShopGoodsItem* soldOut = Cell(shop, 3);  // 40: 5 of 5 bought
    // Two masks exist, one for each look of the cell. A sold-out cell at full price must use the
    // normal one and leave the discount one hidden.
    EXPECT_TRUE(Shown(soldOut->rt_mask_normal));
    EXPECT_FALSE(Shown(soldOut->rt_mask_discount));
    EXPECT_TRUE(Shown(soldOut->rt_tip));

    // The keeper: NPC 4 with desc 400201 on the right.
    EXPECT_EQ(shop->img_npc->sprite, "sprite/npc/draw/4");
    ASSERT_TRUE(shop->NpcDialog.has_value());
    EXPECT_EQ(shop->NpcDialog->role, 4);
    EXPECT_EQ(shop->NpcDialog->position, 2);
    EXPECT_EQ(Text(P(kSundry, "script_talk/dialog_item/text_talk")), shop->NpcDialog->talk);
    // Without this the comparison above would also pass with two empty strings.
    EXPECT_FALSE(shop->NpcDialog->talk.empty());
    EXPECT_EQ(Text(P(kSundry, "text_refresh_cost")), "20");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ShopTest, ADealIsCheckedAgainstTheTotalThePanelShowsAndSentWithTheCellsPosition) {
    // One gold below the total. The exact sum is 67.5, so a total rounded down to 67 would wrongly
    // let this purchase through.
    Town(67);
    OpenShop("type: 1 nextTime: 1800090000 " + Goods(10, 1, 0, 10000) + Goods(30, 3, 0, 7500));
    // Goods 30 was sent second but is discounted, so it sorts to cell 0.
    Deal(Cell(SundryShopDialog::Ins, 0), 2);
    EXPECT_EQ(Text(P(kDeal, "coinNum")), "68");  // ceil(2 x 33.75)
    EXPECT_FALSE(Find(std::string(kDeal) + "/img_sub_type")->activeSelf());  // unlimited
    // 67 gold: refused here, the panel stays.
    ASSERT_TRUE(Click(P(kDeal, "sellBtn")));
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_EQ(Toast(), "Not enough gold.");
    // Leaves time for a close to finish, so a panel that had begun closing would show up here.
    Frames(30);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);
    // 68: sent with the cell's 0-based place, and the panel closes.
    Change("itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 68 } } }");
    ASSERT_TRUE(Click(P(kDeal, "sellBtn")));
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_ShopBuy)}));
    const auto buy = LastRequest<Veltara::C2G_ShopBuy>();
    EXPECT_EQ(buy.type(), 1);
    // The place after sorting: goods 30 was second in the reply, so an index into the server's
    // order would have been 1.
    EXPECT_EQ(buy.idx(), 0);
    EXPECT_EQ(buy.cfgid(), 30);
    EXPECT_EQ(buy.buycount(), 2);
    Frames(30);
    EXPECT_NE(StuffInfoDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(ShopTest, LimitedGoodsOfferWhatIsLeftSoldOutOnesNothingAndOtherCurrenciesRefuseSilently) {
    Town(1200, 4, 0);
    // Pay shop: 120 limited to 3 (1 bought), 130 limited to 1 and bought; crystals 4 < 5.
    OpenShop("type: 2 nextTime: 1800090000 " + Goods(110, 1, 0, 10000) + Goods(120, 1, 1, 10000) + Goods(130, 1, 1, 10000));
    PayShopDialog* pay = PayShopDialog::Ins;
    ASSERT_EQ(pay->ViewState, BaseView::Show);
    // None of these goods is discounted, so they sort by id and cell 1 holds goods 120.
    Deal(Cell(pay, 1), 1);
    EXPECT_TRUE(Find(std::string(kDeal) + "/img_sub_type")->activeSelf());
    // What is left is shown, not the limit itself: 3 - 1 = 2.
    EXPECT_EQ(Text(P(kDeal, "text_sub_type")), "限购:2");
    ASSERT_TRUE(Click(P(kDeal, "numSelectWidget/add")));
    // The count is already at its maximum. Whether the tap is accepted doesn't matter, so the
    // result is not checked, just that the number stays at 2.
    Click(P(kDeal, "numSelectWidget/add"));
    EXPECT_EQ(Text(P(kDeal, "numSelectWidget/NumLabel")), "2");
    UIManager::Ins->CloseDialog("StuffInfoDialog");
    Frames(30);

    // Goods 130 has nothing left: the count starts at 0 and the sell button takes no touches, so
    // an order for zero pieces cannot be sent.
    Deal(Cell(pay, 2), 1);
    EXPECT_EQ(Text(P(kDeal, "numSelectWidget/NumLabel")), "0");
    EXPECT_FALSE(Find(std::string(kDeal) + "/sellBtn")->GetComponent<Tavu::UIEventListener>()->touchEnabled);
    UIManager::Ins->CloseDialog("StuffInfoDialog");
    Frames(30);

    // Goods 110 costs 5 crystals and the player has 4. Plenty of gold is held, so the check must
    // use the currency of the goods.
    Deal(Cell(pay, 0), 1);
    ASSERT_TRUE(Click(P(kDeal, "sellBtn")));
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_EQ(Toast(), "Not enough crystals.");
    UIManager::Ins->CloseDialog("StuffInfoDialog");
    ASSERT_TRUE(Click(P("Canvas/LayoutDialog/RMBShop", "btn_back")));
    Frames(30);

    // Furniture coin is neither gold nor crystal: refused without a notice.
    OpenShop("type: 5 nextTime: 1800090000 " + Goods(510, 1, 0, 10000));
    Deal(Cell(FurnitureShopDialog::Ins, 0), 1);
    // The crystal notice from before may still be in the text, so silence is checked as no change
    // instead of as an empty text.
    const std::string toastBefore = Toast();
    ASSERT_TRUE(Click(P(kDeal, "sellBtn")));
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_EQ(Toast(), toastBefore);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(ShopTest, APurchaseReplyRedrawsItsCellOrReSortsTheWholeShopAndAnIndexOutsideTheListIsNamed) {
    Town();
    OpenShop("type: 1 nextTime: 1800090000 " + Goods(10, 1, 0, 10000) + Goods(40, 1, 3, 10000));
    SundryShopDialog* shop = SundryShopDialog::Ins;
    // A reference to the live list, so sounds added later are seen through it.
    auto& effects = Veltara::SoundManager::Instance().effects;
    effects.clear();
    // Goods 40 bought to its limit: only its cell (index 1) is drawn again.
    const int fills = Grid(shop)->fillCount;
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopBuy>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1100 } } } } type: 1 idx: 1 " +
        std::string("goods { cfgID: 40 num: 1 buyTimes: 5 discount: 10000 }"))));
    EXPECT_EQ(Grid(shop)->fillCount, fills + 1);
    EXPECT_TRUE(Shown(Cell(shop, 1)->rt_tip));
    // The new amount comes from the reply's change block, which replaces the stored count.
    EXPECT_EQ(GameData::Player->GoodsDic.at(500)->num, 1100);
    // Has to stop the test when nothing was played, as front() on an empty list is undefined.
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front().path, "sounds/purchase.mp3");
    EXPECT_EQ(Toast(), "Purchase complete.");

    // A whole shop: re-sorted (40 now discounted) and every cell drawn.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopBuy>(
        "type: 1 idx: 0 shop { type: 1 nextTime: 1800090000 " + Goods(10, 1, 1, 10000) + Goods(40, 1, 0, 5000) + " }")));
    // This reply carries a shop in place of a single goods record. The new factor of 5000 makes 40
    // discounted and moves it ahead of 10, so cell 0 changes its goods.
    EXPECT_EQ(ShopController::ShopGoods, (std::vector<std::int32_t>{40, 10}));
    EXPECT_EQ(Text(Cell(shop, 0)->text_discount), "5.0折");
    // Goods 40 was sold out a moment ago and now has 0 purchases; the drawing must switch the old
    // mark off as well as on.
    EXPECT_FALSE(Shown(Cell(shop, 0)->rt_tip));

    // An echoed index beyond the list: the record is applied, the reply named.
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopBuy>(
        "type: 1 idx: 7 goods { cfgID: 10 num: 1 buyTimes: 2 discount: 10000 }")));
    // The record is found by its id, 10, so a wrong cell index doesn't stop the purchase count
    // from being stored.
    EXPECT_EQ(GameData::Player->Shops.at(1)->ShopGoodses.at(10)->BuyTimes, 2);
    EXPECT_EQ(Errors(), Lines{"ShopController.ShopBuyCB: the echoed index 7 is outside the 2 goods of shop 1"});
}

TEST_F(ShopTest, ARefreshShrinkingTheGoodsHidesTheCellsPastThemAndRestartsTheCountdown) {
    Town();
    // End times are built from the server clock, the one the countdown is measured against.
    const std::int64_t now = TimeUtil::GetServerSecond();
    OpenShop("type: 1 nextTime: " + std::to_string(now + 25 * 3600) + " " + Goods(10, 1, 0, 10000) +
             Goods(20, 1, 0, 10000) + Goods(30, 1, 0, 10000));
    SundryShopDialog* shop = SundryShopDialog::Ins;
    // Hours run on past 24 and don't turn into days: 25 x 3600 seconds shows as 25 hours.
    EXPECT_EQ(Text(shop->text_next_time), "25:00:00");
    // The tap just sends the request with the shop's type; the goods change when the reply
    // arrives.
    ASSERT_TRUE(Click(P(kSundry, "btn_refresh")));
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_ShopRefreshGoods)}));
    EXPECT_EQ(LastRequest<Veltara::C2G_ShopRefreshGoods>().type(), 1);

    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopRefreshGoods>(
        "shop { type: 1 nextTime: " + std::to_string(TimeUtil::GetServerSecond() + 2) + " " + Goods(20, 1, 0, 10000) + " }")));
    EXPECT_EQ(Grid(shop)->ItemCount(), 3);  // set once, at wake
    // One goods is left for three cells. The grid keeps its size, so cells 1 and 2 must be
    // switched off or they would go on showing goods that are gone.
    EXPECT_TRUE(Cell(shop, 0)->sceneObject->activeSelf());
    EXPECT_FALSE(Cell(shop, 1)->sceneObject->activeSelf());
    EXPECT_FALSE(Cell(shop, 2)->sceneObject->activeSelf());
    EXPECT_EQ(Text(shop->text_next_time), "00:00:02");
    // The one-second tick that finds the time run out writes zero and stops.
    Seconds(3.1);
    EXPECT_EQ(Text(shop->text_next_time), "00:00:00");
    // An empty NextTime marks the countdown as stopped.
    EXPECT_FALSE(shop->NextTime.has_value());
    // Further ticks would show here, for instance as a time below zero.
    Seconds(2);
    EXPECT_EQ(Text(shop->text_next_time), "00:00:00");
    // A later refresh restarts the stopped countdown.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopRefreshGoods>(
        "shop { type: 1 nextTime: " + std::to_string(TimeUtil::GetServerSecond() + 5) + " " + Goods(20, 1, 0, 10000) + " }")));
    EXPECT_EQ(Text(shop->text_next_time), "00:00:05");
    Seconds(2.5);
    // Only a change is asked for, as that is enough to prove that the ticks run again.
    EXPECT_NE(Text(shop->text_next_time), "00:00:05");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ShopTest, TheMysteryShopCountsDownToTheEndOfItsWindow) {
    Town();
    const std::int64_t now = TimeUtil::GetServerSecond();
    // Opened an hour ago; the window is 4 hours.
    OpenShop("type: 3 openTime: " + std::to_string(now - 3600) + " nextTime: " + std::to_string(now + 9 * 3600) + " " +
             Goods(210, 1, 0, 10000));
    ASSERT_EQ(MysteryShopDialog::Ins->ViewState, BaseView::Show);
    // The end is openTime plus 4 hours: one hour has gone, so 3 remain. nextTime lies 9 hours
    // ahead, so a countdown to it, as in the sundry shop, would read 09:00:00.
    EXPECT_EQ(Text(MysteryShopDialog::Ins->text_next_time), "03:00:00");
    // Slightly more than a second, so that one tick falls inside and a second one doesn't.
    Seconds(1.05);
    EXPECT_EQ(Text(MysteryShopDialog::Ins->text_next_time), "02:59:59");
}

}  // namespace
}  // namespace layer::towntest
