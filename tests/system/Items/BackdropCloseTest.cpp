// The pop-ups without a close button, closed by a tap on the host stack's
// backdrop: the gift-code console (a reply after it has gone still brings
// the gifts, once, and nothing of the view) and the item list pop-up (its
// close action runs once).
#include "client/gift.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/UIEventListener.h"
#include "system/CommonView/ItemsDisplayDialog.h"
#include "system/CommonView/UIGMCommandDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer::itemstest {
namespace {

class BackdropClose : public ItemsFixture {
protected:
    // The backdrop of a pop-up by its host-stack id, as a tap reaches it.
    static Tavu::UIEventListener* Backdrop(const std::optional<int>& id) {
        const auto* e = id ? Tavu::DialogMgr::Ins()->Find(*id) : nullptr;
        return e && e->backdrop ? e->backdrop->GetComponent<Tavu::UIEventListener>() : nullptr;
    }
};

TEST_F(BackdropClose, GiftReplyAfterABackdropTapStillBringsTheGiftsOnce) {
    GetIns<UIGMCommandDialog>()->OpenDialog();
    UIGMCommandDialog* c = UIGMCommandDialog::Ins;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Count(), 1);
    c->input->Type("VELT-7Q2X-GIFT");
    ASSERT_TRUE(c->btn_send->Click());
    Tavu::UIEventListener* tap = Backdrop(c->dialogId);
    ASSERT_NE(tap, nullptr);
    ASSERT_TRUE(tap->Click());
    EXPECT_EQ(UIGMCommandDialog::Ins, nullptr);
    EXPECT_EQ(Count(), 0);  // the camera count given back with the instance
    Frames(1);
    EXPECT_EQ(MessageMgr::ListOf(10102)->size(), 0u);

    Veltara::G2C_Gift granted;
    google::protobuf::TextFormat::ParseFromString(
        "changeData { itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 3 } } } }", &granted);
    MessageMgr::Receive(10102, granted.SerializeAsString());
    EXPECT_EQ(GameData::Player->GetGoodsNum(10002), 3);
    EXPECT_EQ(UITipsDialog::Ins, nullptr) << "message 1037 is the view's, and the view has gone";
    EXPECT_EQ(UIGMCommandDialog::Ins, nullptr);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(BackdropClose, ItemListPopupClosesOnABackdropTapAndRunsItsCloseActionOnce) {
    int closes = 0;
    GetIns<ItemsDisplayDialog>()->OpenDialogInItemCfg({{10001, 2}}, [&] { ++closes; }, std::nullopt);
    Tavu::UIEventListener* tap = Backdrop(ItemsDisplayDialog::Ins->dialogId);
    ASSERT_NE(tap, nullptr);
    ASSERT_TRUE(tap->Click());
    EXPECT_EQ(ItemsDisplayDialog::Ins, nullptr);
    EXPECT_EQ(closes, 0);  // the host reports the close at its next tick
    Frames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Tavu::DialogMgr::Ins()->Entries().empty());
}

}  // namespace
}  // namespace layer::itemstest
