// The item information dialog, its deal panel, the count selector and the
// deal total; the warehouse card's sale through it.
#include "cfg_msg/item.pb.h"
#include "client/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Pyrell/LoginHelper.h"
#include "system/ComWidget/NumSelectWidget.h"
#include "system/ComWidget/VariableItem.h"
#include "system/CommonView/DealPrice.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/Items/ItemsFixture.h"

namespace layer::itemstest {
namespace {

TEST(DealTotal, CeilingOfTheProductWithoutTheBinaryErrorOfADouble) {
    struct Case {
        std::int64_t count;
        double price;
        std::int64_t total;
    };
    // As doubles, 90 x 2.7 comes out slightly above 243, and a bare ceiling would make it 244.
    // Real fractions still go up: 2 x 33.75 is 67.5 and costs 68, 3 x 0.5 is 1.5 and costs 2.
    // Whole products and a count of zero stay as they are.
    for (const Case& c : std::vector<Case>{{10, 1.1, 11}, {90, 2.7, 243}, {2, 33.75, 68}, {3, 0.5, 2}, {0, 0.5, 0}, {7, 10, 70}})
        EXPECT_EQ(DealTotal(c.count, c.price), c.total) << c.count << " x " << c.price;
}

class ItemInfo : public ItemsFixture {
protected:
    // Opens the deal panel for item 40013 and returns the dialog's static instance. An empty max
    // leaves the selector without an upper bound, while limit alone decides whether the purchase
    // limit mark shows. The callback appends the dealt amount to deals, so a test can read what
    // the button passed on.
    StuffInfoDialog* OpenDeal(std::optional<std::int64_t> max, bool limit = false, double price = 0.5) {
        StuffInfoArgs a;
        a.PanelType = StuffInfoArgs::DealPanel;
        a.itemId = 40013;
        a.count = 5;
        a.IconID = 500;
        a.Price = price;
        a.Callback = [this](std::int64_t n) { deals.push_back(n); };
        a.BtnText = "购买";
        a.Limit = limit;
        a.MaxSelect = max;
        ui->OpenDialog<StuffInfoDialog>(ViewArgs::Of(a));
        return StuffInfoDialog::Ins;
    }
    std::vector<std::int64_t> deals;
};

TEST_F(ItemInfo, DescriptionPanelShowsTheItemAndHidesTheDealPanel) {
    StuffInfoArgs a;
    a.PanelType = StuffInfoArgs::DescPanel;
    a.itemId = 40013;
    a.count = 3;
    ui->OpenDialog<StuffInfoDialog>(ViewArgs::Of(a));
    StuffInfoDialog* d = StuffInfoDialog::Ins;
    ASSERT_NE(d->stuffDesPanel, nullptr);
    EXPECT_TRUE(d->stuffDesPanel->bindingObj->activeSelf());
    EXPECT_FALSE(d->stuffDealPanel->bindingObj->activeSelf());
    const cfg_gen::item_row* row = _cfg.get_item(40013);
    EXPECT_EQ(d->stuffDesPanel->name->text, row->name());
    EXPECT_EQ(d->stuffDesPanel->description->text, row->desc());
    EXPECT_EQ(d->stuffDesPanel->Card()->count->text, "3");
    ui->CloseDialog<StuffInfoDialog>();
    // The panel type is checked after the close has had time to end; by then the type of this
    // opening must be gone.
    Seconds(0.5);
    EXPECT_FALSE(d->PanelType.has_value());
}

TEST_F(ItemInfo, NoPanelTypeIsRefusedWithARecord) {
    ui->OpenDialog<StuffInfoDialog>(ViewArgs::Of(StuffInfoArgs{}));
    // The whole error list is compared, so a second record would fail the test as well.
    EXPECT_EQ(Errors(), Lines{"params is error. not set panelType"});
}

TEST_F(ItemInfo, DealPanelTotalsButtonAndLimitFollowTheSelector) {
    StuffInfoDialog* d = OpenDeal(5, true);
    StuffInfoDialog::StuffDealPanel* p = d->stuffDealPanel;
    NumSelectWidget* s = p->Selector();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(p->bindingObj->activeSelf());
    EXPECT_EQ(s->CurNum, 1);
    EXPECT_EQ(p->coinNum->text, "1");  // ceil(0.5)
    EXPECT_EQ(p->text_btn->text, "购买");
    EXPECT_TRUE(p->img_sub_type->gameObject()->activeSelf());
    EXPECT_EQ(p->text_sub_type->text, "限购:5");
    // The selector's handlers are called directly, so no touch or waiting is involved. Two steps
    // take the count from 1 to 3, and 1.5 is rounded up to 2.
    s->OnAddBtn();
    s->OnAddBtn();
    EXPECT_EQ(p->coinNum->text, "2");  // 3 x 0.5
    Seconds(0.3);
    EXPECT_TRUE(p->sellBtn->Click());
    EXPECT_EQ(deals, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(StuffInfoDialog::Ins, d);  // the panel neither closes nor sends
    // Five steps down from 3 are two more than needed: the count stops at 0 instead of going
    // negative. At 0 both the minus and the deal button are off, so an empty deal cannot be
    // tapped.
    for (int i = 0; i < 5; ++i) s->OnMinusBtn();
    EXPECT_EQ(s->CurNum, 0);
    EXPECT_EQ(p->coinNum->text, "0");
    EXPECT_FALSE(p->sellBtn->touchEnabled);
    EXPECT_FALSE(s->minus->touchEnabled);
}

TEST_F(ItemInfo, BoundsOfTheSelectorAtTheStart) {
    struct Case {
        std::optional<std::int64_t> max;
        std::int64_t value;
        bool add, minus, deal;
    };
    // A maximum of 0 starts the count at 0 with all three buttons off. A maximum of 1 starts at
    // the bound, so plus is off, but minus may still go down to 0. Without a maximum the count
    // starts at 1 and everything is on.
    for (const Case& c : std::vector<Case>{{0, 0, false, false, false}, {1, 1, false, true, true}, {std::nullopt, 1, true, true, true}}) {
        StuffInfoDialog* d = OpenDeal(c.max);
        NumSelectWidget* s = d->stuffDealPanel->Selector();
        EXPECT_EQ(s->CurNum, c.value);
        EXPECT_EQ(s->add->touchEnabled, c.add);
        EXPECT_EQ(s->minus->touchEnabled, c.minus);
        EXPECT_EQ(d->stuffDealPanel->sellBtn->touchEnabled, c.deal);
        // OpenDeal leaves limit false here, so the mark stays hidden even in the cases that have a
        // maximum.
        EXPECT_FALSE(d->stuffDealPanel->img_sub_type->gameObject()->activeSelf());
        // The next case opens the same dialog again, so this one is closed and given time to end
        // first.
        ui->CloseDialog<StuffInfoDialog>();
        Seconds(0.5);
    }
}

TEST_F(ItemInfo, HeldPlusRepeatsEachFrameWithTheCoinSoundUntilTheBound) {
    StuffInfoDialog* d = OpenDeal(4);
    NumSelectWidget* s = d->stuffDealPanel->Selector();
    Seconds(0.3);
    ASSERT_TRUE(s->add->TouchDown());
    ASSERT_TRUE(s->add->TouchLong());
    // LongTouch is 1 while plus repeats and 0 when no repeat runs. From here one frame makes one
    // step: 1 becomes 2, then 3, then 4.
    EXPECT_EQ(s->LongTouch, 1);
    Frames(1);
    EXPECT_EQ(s->CurNum, 2);
    EXPECT_EQ(Effects(), Lines{"sounds/coin.mp3"});
    Frames(1);
    EXPECT_EQ(s->CurNum, 3);
    Frames(1);  // reaches 4: no sound, the repeat ends
    EXPECT_EQ(s->CurNum, 4);
    EXPECT_EQ(s->LongTouch, 0);
    EXPECT_EQ(Effects().size(), 2u);
    // The volume is checked as a range, not as one value.
    const double v = Veltara::SoundManager::Instance().effects[0].volume;
    EXPECT_TRUE(v >= 0.3 && v <= 1.0) << v;
    // The button is still down during these frames, so it was the bound that ended the repeat and
    // not the release.
    Frames(3);
    EXPECT_EQ(Effects().size(), 2u);
    s->add->TouchUp();
    EXPECT_EQ(s->LongTouch, 0);
}

TEST_F(ItemInfo, VetoIsAskedEveryFrameWhileHeldAndNotByItsOwnInit) {
    StuffInfoDialog* d = OpenDeal(std::nullopt);
    NumSelectWidget* s = d->stuffDealPanel->Selector();
    std::vector<std::int64_t> asked;
    // Returning true refuses the step. The hook is attached after NumSelectInit has run, so that
    // call cannot ask it and the list is still empty below.
    s->NumSelectInit(2, nullptr).CheckChange([&](std::int64_t step) {
        asked.push_back(step);
        return true;
    });
    EXPECT_EQ(asked, (std::vector<std::int64_t>{}));
    Seconds(0.3);
    s->add->TouchLong();
    Frames(3);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{1, 1, 1}));
    // The sound plays for refused steps too: three frames give three effects while the count stays
    // at 2.
    EXPECT_EQ(Effects().size(), 3u);
    EXPECT_EQ(s->CurNum, 2);
    s->add->TouchUp();
    Frames(2);
    EXPECT_EQ(asked.size(), 3u);
    // A second init keeps the hook that is already attached and asks it once with step 0.
    s->NumSelectInit(2, nullptr);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{1, 1, 1, 0}));
}

TEST_F(ItemInfo, RowOfAnItemNotHeldIsFixedAtZero) {
    auto* row = Bound<VariableItem>(
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/common/item/VariableItem", nullptr));
    ASSERT_NE(row, nullptr);
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    // The callback already fires during the init, once, with both values 0, because nothing of
    // item 10001 is held.
    row->InitVariableItem(1, 10001, std::nullopt, [&](std::int64_t c, std::int64_t v) { changes.push_back({c, v}); }, nullptr);
    EXPECT_EQ(row->ItemNum, 0);
    EXPECT_EQ(row->Card()->count->text, "0");
    // A card's count is normally hidden at one or less, so a visible "0" means that the row forces
    // it.
    EXPECT_TRUE(Shown(row->Card()->count));
    EXPECT_EQ(changes, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}}));
    row->Selector()->OnAddBtn();
    EXPECT_EQ(row->Selector()->CurNum, 0);
}

TEST_F(ItemInfo, WarehouseCardSellsAHeldItemThroughTheDealPanel) {
    Hold(10001, 4);
    // The source fills the card, while the click looks the item up in the player state. Hold and
    // the source therefore have to name the same item.
    StuffSketchItem::SetSource(StuffSketchItem::WarehouseDialog,
                               [](int) -> std::optional<ItemIdNumStruct> { return ItemIdNumStruct{10001, 4}; });
    StuffSketchItem* card = NewCard();
    card->ScrollCellIndex(0, StuffSketchItem::WarehouseDialog);
    Seconds(0.5);
    ASSERT_TRUE(card->itemBtn->Click());
    StuffInfoDialog* d = StuffInfoDialog::Ins;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->PanelType, StuffInfoDialog::DealPanel);
    EXPECT_EQ(d->stuffDealPanel->MaxSelect, 4);
    EXPECT_EQ(d->stuffDealPanel->text_btn->text, "出售");
    Seconds(0.3);
    // One step up makes the count 2, so the sale must carry 2 for item 10001 and not the 4 that
    // are held.
    d->stuffDealPanel->Selector()->OnAddBtn();
    ASSERT_TRUE(d->stuffDealPanel->sellBtn->Click());
    // The list has to be checked before back() is called on it.
    ASSERT_FALSE(Pyrell::LoginHelper::SentMessages().empty());
    const auto& last = Pyrell::LoginHelper::SentMessages().back();
    EXPECT_EQ(last.opcode, 10035);
    Veltara::C2G_ItemSell sent;
    ASSERT_TRUE(sent.ParseFromString(last.bytes));
    EXPECT_EQ(sent.items().at(10001), 2);

    // An item without a price opens the description alone.
    ui->CloseDialog<StuffInfoDialog>();
    Seconds(0.5);
    Hold(30101, 1);
    StuffSketchItem::SetSource(StuffSketchItem::WarehouseDialog,
                               [](int) -> std::optional<ItemIdNumStruct> { return ItemIdNumStruct{30101, 1}; });
    // The same card is filled again from the new source, so its next click must follow the new
    // item and not the earlier one.
    card->ScrollCellIndex(0, StuffSketchItem::WarehouseDialog);
    ASSERT_TRUE(card->itemBtn->Click());
    EXPECT_EQ(StuffInfoDialog::Ins->PanelType, StuffInfoDialog::DescPanel);
}

}  // namespace
}  // namespace layer::itemstest
