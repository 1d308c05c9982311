// The gift-code console: sending, the accepted and the rejected reply, a
// reply after the console has gone (the late handler), and the code kept
// out of every record.
#include "client/gift.pb.h"
#include "common/error.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "system/CommonView/UIGMCommandDialog.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer::itemstest {
namespace {

constexpr std::string_view kCode = "VELT-7Q2X-GIFT";

class GiftConsole : public ItemsFixture {
protected:
    UIGMCommandDialog* Open() {
        GetIns<UIGMCommandDialog>()->OpenDialog();
        return UIGMCommandDialog::Ins;
    }
    static std::size_t GiftsSent() {
        std::size_t n = 0;
        for (const auto& s : Pyrell::LoginHelper::SentMessages()) n += s.opcode == 10101;
        return n;
    }
    static void Reply(const Veltara::G2C_Gift& reply) { MessageMgr::Receive(10102, reply.SerializeAsString()); }
    static Veltara::G2C_Gift Granted() {
        Veltara::G2C_Gift reply;
        google::protobuf::TextFormat::ParseFromString(
            "changeData { itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 3 } } } }", &reply);
        return reply;
    }
    void ExpectCodeInNoRecord() const {
        ASSERT_FALSE(log.records.empty());
        for (const auto& r : log.records) EXPECT_EQ(r.text.find(kCode), std::string::npos) << r.text;
    }
};

// A second send before the reply would claim the code twice: it is ignored.
TEST_F(GiftConsole, EmptyFieldSendsNothingTwoSendsSendOnceAndTheCodeIsNeverLogged) {
    UIGMCommandDialog* c = Open();
    ASSERT_NE(c, nullptr);
    Pyrell::LoginHelper::ClearSent();
    EXPECT_TRUE(c->btn_send->Click());
    EXPECT_EQ(GiftsSent(), 0u);
    c->btn_input->Click();
    EXPECT_EQ(c->input->focusCount, 1);
    ASSERT_TRUE(c->input->Type(std::string(kCode)));
    c->btn_send->Click();
    c->btn_send->Click();
    EXPECT_EQ(GiftsSent(), 1u);
    Veltara::C2G_Gift sent;
    ASSERT_TRUE(sent.ParseFromString(Pyrell::LoginHelper::SentMessages().back().bytes));
    EXPECT_EQ(sent.code(), kCode);
    EXPECT_TRUE(c->input->secret);
    ExpectCodeInNoRecord();
}

TEST_F(GiftConsole, AcceptedCodeBringsTheGiftsShowsTheMessageAndCloses) {
    UIGMCommandDialog* c = Open();
    c->input->Type(std::string(kCode));
    c->btn_send->Click();
    Reply(Granted());
    EXPECT_EQ(GameData::Player->GetGoodsNum(10002), 3);
    EXPECT_EQ(UIGMCommandDialog::Ins, nullptr);
    Frames(2);
    // Reopened: a fresh instance with an empty field and one set of listeners.
    UIGMCommandDialog* again = Open();
    EXPECT_EQ(MessageMgr::ListOf(10102)->size(), 1u);
    EXPECT_EQ(MessageMgr::ListOf(10058)->size(), 1u);
    EXPECT_EQ(again->inputStr, "");
    EXPECT_EQ(again->input->text, "");
}

TEST_F(GiftConsole, RejectedCodeLeavesTheConsoleOpenWithItsText) {
    UIGMCommandDialog* c = Open();
    c->input->Type(std::string(kCode));
    c->btn_send->Click();
    Veltara::G2C_Gift rejected;
    rejected.mutable_error()->set_code(1036);
    Reply(rejected);
    EXPECT_EQ(UIGMCommandDialog::Ins, c);
    EXPECT_EQ(c->inputStr, kCode);
}

TEST_F(GiftConsole, ReplyAfterTheConsoleHasGoneStillBringsTheGiftsOnce) {
    UIGMCommandDialog* c = Open();
    c->input->Type(std::string(kCode));
    c->btn_send->Click();
    c->CloseDialog();  // what the host does on a tap on the backdrop
    Frames(2);
    EXPECT_EQ(MessageMgr::ListOf(10102)->size(), 0u);
    Reply(Granted());
    EXPECT_EQ(GameData::Player->GetGoodsNum(10002), 3);
    EXPECT_EQ(UIGMCommandDialog::Ins, nullptr);  // nothing of the view
    EXPECT_EQ(Errors(), Lines{});

    // While a console listens, its own handler runs and the late one does not.
    Open();
    EXPECT_EQ(MessageMgr::ListOf(10102)->size(), 1u);
    Reply(Granted());
    EXPECT_EQ(GameData::Player->GetGoodsNum(10002), 3);  // the block sets the count: applied once
}

}  // namespace
}  // namespace layer::itemstest
