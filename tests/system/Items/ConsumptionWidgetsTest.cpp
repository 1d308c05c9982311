// The cost button, the held-item counter and the storage extension box.
#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/UIEventListener.h"
#include "client_common/player.pb.h"
#include "system/ClientDataStruct/ItemStoreInfo.h"
#include "system/ComWidget/ConsumptionButton.h"
#include "system/ComWidget/CurrencyItem.h"
#include "system/CommonView/SingleStuffConsumeDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Items/ItemsFixture.h"

namespace layer::itemstest {
namespace {

using ConsumptionWidgets = ItemsFixture;

// The button is clicked once before SetBtnEnable(true) and once after it. The final count of one
// press therefore proves that the early click did not reach the callback.
TEST_F(ConsumptionWidgets, CostButtonDefaultsToGoldAndStaysDisabledUntilEnabled) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateBoundObject("cost", "ConsumptionButton", Tavu::BinderKind::ScriptEnvoy, nullptr);
    auto* button = Bound<ConsumptionButton>(g);
    ASSERT_NE(button, nullptr);
    button->btnName->text = "确定";
    int presses = 0;
    button->SetBtnClick([&] { ++presses; });
    // With no item id the icon falls back to that of item 500, and with no text the label set
    // above is kept.
    button->ConsumptionButtonInit(std::nullopt, 0, std::nullopt);
    EXPECT_EQ(button->consumeIcon->sprite, _cfg.get_item(500)->icon() + ".png");
    EXPECT_EQ(button->number->text, "0");
    EXPECT_EQ(button->btnName->text, "确定");  // no text given: unchanged
    EXPECT_FALSE(button->btn->Click());
    // This init passes a cost of 0 and UpdateConsumNum(120) then replaces it, so the label ends at
    // "120". The callback set before both inits must survive them, since it is not set again.
    button->ConsumptionButtonInit(500, 0, "探索");
    button->UpdateConsumNum(120);
    button->SetBtnEnable(true);
    EXPECT_EQ(button->btnName->text, "探索");
    EXPECT_EQ(button->number->text, "120");
    EXPECT_TRUE(button->btn->Click());
    EXPECT_EQ(presses, 1);
}

// Both forms read the same held count of 6, but each writes its own label. The add form leaves
// comLabel empty.
TEST_F(ConsumptionWidgets, CounterShowsTheHeldCountInItsForm) {
    Hold(10001, 6);
    CurrencyItem* plain = CurrencyItem::CurrencyItemCreate(nullptr, 10001, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->commonMode->activeSelf());
    EXPECT_FALSE(plain->addMode->activeSelf());
    EXPECT_EQ(plain->comLabel->text, "6");
    CurrencyItem* add = CurrencyItem::CurrencyItemCreate(nullptr, 10001, true);
    EXPECT_TRUE(add->addMode->activeSelf());
    EXPECT_EQ(add->addLabel->text, "6");
    EXPECT_EQ(add->comLabel->text, "");
}

// Opens the storage extension box on a record that the fixture owns and writes down the callbacks
// as they arrive. The journal holds order as well as count, so a missing, doubled or early
// callback shows up as a different list.
class ConsumeBox : public ItemsFixture {
protected:
    void Open() {
        Veltara::ItemStoreData entry;
        entry.set_extendtimes(1);
        // One extension is already taken, so the box must show 60 + 20 = 80 slots now and 100
        // after the next one.
        store = ItemStoreInfo::Create(2, &entry);  // 60 + 20 slots, 2 of item 505 per extension
        ASSERT_NE(store, nullptr);
        GetIns<SingleStuffConsumeDialog>()->OpenDialog(ViewArgs::Of(SingleStuffConsumeDialog::Args{
            // The box receives a raw pointer while the fixture keeps ownership through the
            // unique_ptr.
            store.get(), [this](Object*) { journal.push_back("confirm"); }, [this](Object*) {
                // Ins is looked up when the callback runs, not when it is made, so the entry tells
                // whether the box had already gone by then.
                journal.push_back(SingleStuffConsumeDialog::Ins ? "cancel:open" : "cancel:closed");
            }}));
        box = SingleStuffConsumeDialog::Ins;
        ASSERT_NE(box, nullptr);
    }
    std::unique_ptr<ItemStoreInfo> store;
    SingleStuffConsumeDialog* box = nullptr;
    Lines journal;
};

TEST_F(ConsumeBox, ExactlyTheNeededCountIsEnoughAndConfirmCallsBackThenCloses) {
    // Held before the box opens, because the label is checked without a press. Holding 2 with 2
    // needed is the boundary: the test must be "at least", not "more than".
    Hold(505, 2);
    Open();
    EXPECT_EQ(box->preLabel->text, "80");
    EXPECT_EQ(box->nextLabel->text, "100");
    EXPECT_EQ(box->numReq->label, "2/2");
    EXPECT_TRUE(box->numReq->reach);
    store.reset();  // the box keeps nothing of the record
    box->confirmBtn->Click();
    EXPECT_EQ(journal, Lines{"confirm"});
    EXPECT_EQ(SingleStuffConsumeDialog::Ins, nullptr);
}

TEST_F(ConsumeBox, TooFewShowsTheToastAndStaysAndTheHeldCountIsReadAtThePress) {
    Hold(505, 1);
    Open();
    EXPECT_EQ(box->numReq->label, "1/2");
    EXPECT_FALSE(box->numReq->reach);
    box->confirmBtn->Click();
    EXPECT_EQ(journal, Lines{});
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "数量不够");
    EXPECT_EQ(SingleStuffConsumeDialog::Ins, box);
    // The count rises past 2 while the same box stays open. A count remembered from opening would
    // still be 1 and would refuse the second press.
    Hold(505, 3);
    box->confirmBtn->Click();
    EXPECT_EQ(journal, Lines{"confirm"});
}

// The cancel button, and the host stack's backdrop, which answers as it does.
TEST_F(ConsumeBox, CancelAndABackdropTapCloseThenCallBackOnce) {
    for (const bool backdrop : {false, true}) {
        // Both rounds share one fixture, so an entry left from the button's round would spoil the
        // comparison in the backdrop's round.
        journal.clear();
        Open();
        const Tavu::DialogMgr::Entry* entry = Tavu::DialogMgr::Ins()->Find(box->dialogId.value_or(0));
        ASSERT_TRUE(entry && entry->backdrop);
        Tavu::UIEventListener* tap =
            backdrop ? entry->backdrop->GetComponent<Tavu::UIEventListener>() : box->cancelBtn.get();
        ASSERT_TRUE(tap && tap->Click()) << backdrop;
        // Checked before any frame runs: on both routes the callback comes within the click
        // itself. The second check, three frames later, shows that the host's own handling of the
        // close adds no further call.
        EXPECT_EQ(journal, Lines{"cancel:closed"}) << backdrop;
        Frames(3);
        EXPECT_EQ(journal, Lines{"cancel:closed"}) << backdrop;
        EXPECT_TRUE(Tavu::DialogMgr::Ins()->Entries().empty()) << backdrop;
    }
}

}  // namespace
}  // namespace layer::itemstest
