/*
 * Drives the warehouse dialog with a few held goods and with sale replies delivered as if the
 * server had sent them. The tests open the dialog, switch tabs or tap a cell, then compare the
 * listed ids, the grid and the messages shown. Replies go through the message dispatcher, so they
 * also work when no dialog is open. The goods live in the player's data, and the dialog only lists
 * them, which is why a sale can be checked on both sides.
 */
#include <gtest/gtest.h>

#include "cfg_msg/item.pb.h"
#include "client/item.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Items/ItemsFixture.h"
#include "system/Lobby/WarehouseDialog.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::itemstest {
namespace {

class WarehouseTest : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // Materials 10003 and 10001, a product 40011, gold; no other goods.
        Hold(10003, 4);
        Hold(10001, 2);
        // The gold of 100 is the starting point for the sale message; a reply that sets it to 120
        // reads as 20 earned.
        Hold(40011, 1);
        Hold(500, 100);
    }
    void OpenWarehouse() {
        UIManager::Ins->OpenDialog<WarehouseDialog>();
        Seconds(0.5);
        ASSERT_NE(WarehouseDialog::Ins, nullptr);
    }
    static std::vector<std::int32_t> ListedIds() {
        std::vector<std::int32_t> out;
        // Ids are copied in list order, so comparing the result checks the sorting as well as the
        // content.
        for (const GoodsInfo* g : WarehouseDialog::Ins->CurPageGodosArr()) out.push_back(g->itemCfg->id());
        return out;
    }
    static StuffSketchItem* Cell(int index0) {
        // The index starts at 0. Null means that no cell is shown there or that it is of another
        // type.
        return dynamic_cast<StuffSketchItem*>(WarehouseDialog::Ins->loopGrid->ShownCell(index0));
    }
    static bool Deliver(const Veltara::G2C_ItemSell& reply) {
        // The reply is serialised and goes in under its opcode, so parsing and handling run as for
        // a real message, without a sale request before it.
        return Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(Enum::Opcode::G2C_ItemSell),
                                                        reply.SerializeAsString());
    }
    static Veltara::G2C_ItemSell SaleReply(const std::string& change) {
        Veltara::G2C_ItemSell reply;
        // A fatal ASSERT would not compile here, because the function returns a value.
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(change, reply.mutable_changedata()));
        return reply;
    }
};

TEST_F(WarehouseTest, TabsListTheirItemsByIdAndAnEmptyTabShowsItsHint) {
    OpenWarehouse();
    WarehouseDialog* w = WarehouseDialog::Ins;
    EXPECT_EQ(w->CurPage, ItemStoreType::IstMaterial);
    // 10003 was given first, so this order comes from sorting by id and not from the order of
    // arrival.
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{10001, 10003}));
    EXPECT_EQ(w->loopGrid->ItemCount(), 2);
    EXPECT_FALSE(w->rt_tip->activeSelf());
    ASSERT_NE(Cell(1), nullptr);

    w->PageArr[2]->SetToogle(true);
    EXPECT_EQ(w->CurPage, ItemStoreType::IstOther);
    EXPECT_EQ(w->loopGrid->ItemCount(), 0);
    EXPECT_TRUE(w->rt_tip->activeSelf());

    w->PageArr[1]->SetToogle(true);
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{40011}));
    EXPECT_FALSE(w->rt_tip->activeSelf());
    EXPECT_EQ(w->bar->value(), 1) << "a refresh scrolls to the top";
    // The tab that is on stays on when tapped again.
    w->PageArr[1]->SetToogle(false);
    // Switching off the tab that is on changes nothing: the product page stays.
    EXPECT_EQ(w->CurPage, ItemStoreType::IstProduct);
}

TEST_F(WarehouseTest, ASaleRefreshesTheListShowsTheGoldAndClosesTheDealPanel) {
    OpenWarehouse();
    ASSERT_NE(Cell(0), nullptr);
    // Cell 0 holds 10001, the lowest id, and tapping it opens the deal panel that the sale has to
    // close.
    ASSERT_TRUE(Cell(0)->itemBtn->Click());
    Seconds(0.5);
    ASSERT_NE(StuffInfoDialog::Ins, nullptr);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);

    // The whole count sold: the item leaves the list, gold rises by 20.
    ASSERT_TRUE(Deliver(SaleReply("itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 0 } } "
                                  "itemsMap { key: 500 value { cfgId: 500 num: 120 } } }")));
    Seconds(0.5);
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{10003}));
    EXPECT_EQ(WarehouseDialog::Ins->loopGrid->ItemCount(), 1);
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "Sold for 20 gold.");
    // The panel object still exists after closing; only its state has left Show.
    EXPECT_NE(StuffInfoDialog::Ins->ViewState, BaseView::Show);

    // A sale that yields no gold shows no message.
    UITipsDialog::Ins->Text->text.clear();
    ASSERT_TRUE(Deliver(SaleReply("itemsChange { itemsMap { key: 10003 value { cfgId: 10003 num: 3 } } }")));
    EXPECT_TRUE(UITipsDialog::Ins->Text->text.empty());
    // The reply gives the count that is left, so 4 becomes 3.
    EXPECT_EQ(GameData::Player->GoodsDic.at(10003)->num, 3);
}

TEST_F(WarehouseTest, ASaleReplyAfterTheWarehouseClosedStillChangesTheGoods) {
    OpenWarehouse();
    UIManager::Ins->CloseDialog<WarehouseDialog>();
    // Gives the closing time to finish before the reply arrives.
    Seconds(1);
    ASSERT_TRUE(Deliver(SaleReply("itemsChange { itemsMap { key: 10003 value { cfgId: 10003 num: 1 } } }")));
    // The goods are updated although no warehouse is open to refresh, so this step must not depend
    // on the dialog.
    EXPECT_EQ(GameData::Player->GoodsDic.at(10003)->num, 1);
}

}  // namespace
}  // namespace layer::itemstest
