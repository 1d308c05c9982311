/*
 * Drives the mail dialog from change blocks and host replies and checks what it lists, shows and
 * sends. Mails enter the player's data as protobuf text, the dialog lists them by type, and clicks
 * on its rows and buttons produce requests whose uids are read back from the host's sent messages.
 * Replies are then delivered through the dispatcher, as the host would do it. The mails read in
 * the dialog and the expanded row are state of MailController, apart from the flags in the
 * player's data. Server time and time zone are fixed for each test, and slides need frames or
 * seconds to pass before their end values hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cfg_msg/item.pb.h"
#include "client/mail.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "system/ClientDataStruct/MailInfo.h"
#include "system/ComController/RedDotController.h"
#include "system/CommonView/UIMoreItemsDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/PlayerData.h"
#include "system/Items/ItemsFixture.h"
#include "system/Mail/MailContent.h"
#include "system/Mail/MailController.h"
#include "system/Mail/MailDialog.h"
#include "system/Mail/MailItem.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::itemstest {
namespace {

namespace Mt = Enum::MailType;
// 2019-03-05 14:07:09 in a zone eight hours ahead of UTC.
constexpr std::int64_t kMarch5 = 1551766029;
// 1000 seconds after the default creation time, so 14:23:49 on the same day; kLater is that time
// one day on.
constexpr std::int64_t kNow = kMarch5 + 1000;
constexpr std::int64_t kLater = kNow + 86400;
// The height of a collapsed row. Row positions below are multiples of it, plus the panel of an
// expanded row.
constexpr double kHeader = 120;

// The tests fill this by position, so the order of the fields matters. A uid alone gives an
// unread, unexpired system mail without attachments.
struct MailSpec {
    std::int64_t uid;
    std::int32_t type = Mt::MtSystem;
    std::int64_t created = kMarch5;
    std::int64_t expires = kLater;
    std::string attachments{};  // "cfgId num" pairs as protobuf text
    bool read = false;
    bool received = false;
    std::string content = "hello";
};

// Builds one entry of the mails map. Content goes between quotes unescaped, so it must hold no
// quote or backslash; attachments are pasted in as they are and must be valid protobuf text.
std::string MailText(const MailSpec& m) {
    return "mails { key: " + std::to_string(m.uid) + " value { title: \"T" + std::to_string(m.uid) +
           "\" sender: 1 createTime: " + std::to_string(m.created) + " invalidTime: " + std::to_string(m.expires) +
           " type: " + std::to_string(m.type) + " isRead: " + (m.read ? "true" : "false") +
           " isReceive: " + (m.received ? "true" : "false") + " content: \"" + m.content + "\" " + m.attachments +
           " } }";
}

class MailTest : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // Fixed, so the expected dates do not depend on the machine that runs the tests.
        TimeZone::SetLocal(TimeZone::Fixed(8 * 3600));
        // Takes milliseconds, while the constants and the mails count in seconds.
        TimeUtil::SyncServerTime(kNow * 1000);
    }
    void TearDown() override {
        // The zone is not part of one test object, so it is put back for the tests that follow.
        TimeZone::ResetLocal();
        ItemsFixture::TearDown();
    }
    // Sends all mails in one change block. A uid the player already holds gets the new contents,
    // which tests use to alter a mail under an open dialog.
    static void Hold(const std::vector<MailSpec>& mails) {
        std::string text = "mailsChange { ";
        for (const auto& m : mails) text += MailText(m) + " ";
        Change(text + "}");
    }
    static void OpenMail() {
        UIManager::Ins->OpenDialog<MailDialog>();
        // Lets the open animation finish, so the rows can be read and clicked.
        Seconds(0.5);
        ASSERT_NE(MailDialog::Ins, nullptr);
    }
    // Positions count from 1, like MailController::ShowIdx, while the list's cells count from 0.
    // The result is null when there is no list or the cell is not a MailItem.
    static MailItem* Row(int position) {
        auto* list = MailDialog::Ins->scrollview.get();
        return list ? dynamic_cast<MailItem*>(list->ShownCell(position - 1)) : nullptr;
    }
    // Turns a missing list into an empty one; the last test calls Mails directly to tell the two
    // apart.
    static std::vector<std::int64_t> Listed(std::int32_t type) {
        const auto* list = MailController::Mails(type);
        return list ? *list : std::vector<std::int64_t>{};
    }
    // Walks the sent messages from the end, so the latest request of that opcode counts. The uids
    // are sorted because their order in the request is not being tested. An empty result can also
    // mean that nothing was sent, which SentCount tells apart.
    template <typename T>
    static std::vector<std::int64_t> SentUids(Enum::Opcode op) {
        std::vector<std::int64_t> out;
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->opcode == Enum::OpcodeNumber(op)) {
                T msg;
                EXPECT_TRUE(msg.ParseFromString(it->bytes));
                out.assign(msg.mails().begin(), msg.mails().end());
                std::sort(out.begin(), out.end());
                return out;
            }
        return out;
    }
    static int SentCount(Enum::Opcode op) {
        int n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(op);
        return n;
    }
    // The opcode is looked up by the message type's own name, so T must be a message that shares
    // its name with an opcode. Delivery must succeed, which means the reply has to have a handler
    // registered at that moment.
    template <typename T>
    static void Reply(const std::string& change) {
        T reply;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(change, &reply)) << change;
        ASSERT_TRUE(Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(*Enum::OpcodeFromName(reply.GetDescriptor()->name())),
                                                             reply.SerializeAsString()));
    }
    static double Height(MailItem* row) { return row->rt_main->sizeDelta.y; }
};

TEST_F(MailTest, OpensOnTheSystemTabWithValidMailsNewestFirstAndTheirTexts) {
    // Mails 2 and 5 share a creation time to test the tie, 4 ran out one second ago, and 6 has a
    // type that belongs to neither tab.
    Hold({{1, Mt::MtSystem, kMarch5}, {2, Mt::MtSystem, kMarch5 + 100}, {3, Mt::MtOther, kMarch5 + 200},
          {4, Mt::MtSystem, kMarch5 + 50, kNow - 1}, {5, Mt::MtSystem, kMarch5 + 100}, {6, 3, kMarch5 + 300}});
    OpenMail();
    EXPECT_EQ(Listed(Mt::MtSystem), (std::vector<std::int64_t>{2, 5, 1})) << "expired 4 left out; equal times by uid";
    EXPECT_EQ(Listed(Mt::MtOther), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(MailController::MailType, Mt::MtSystem);
    // The button of the open tab takes no touch, and its marker stands at 15 instead of -10.
    EXPECT_FALSE(MailDialog::Ins->btn_system->touchEnabled);
    EXPECT_TRUE(MailDialog::Ins->btn_other->touchEnabled);
    EXPECT_EQ(MailDialog::Ins->rt_system->localPosition.x, 15);
    EXPECT_EQ(MailDialog::Ins->rt_other->localPosition.x, -10);
    EXPECT_EQ(MailDialog::Ins->scrollview->ItemCount(), 3);

    MailItem* row = Row(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text_title->text, "T2");
    EXPECT_EQ(row->text_sender->text, "Mentor Alda");
    EXPECT_EQ(row->img_sender->sprite, "sprite/npc/small/1");
    // Mail 1 is the oldest valid system mail, so it sits in the last of the three rows.
    ASSERT_EQ(Row(3)->Mail, 1);
    EXPECT_EQ(Row(3)->text_date->text, "2019-03-05") << "14:07:09 local time";
    MailContent* panel = row->script_content;
    ASSERT_NE(panel, nullptr);
    // 14:07:09 plus 1000 seconds is 14:23:49, and the 86400 seconds of kLater move it to the next
    // day.
    EXPECT_EQ(panel->text_invalidTime->text, "过期时间:03月06日14:23:49");
    EXPECT_EQ(panel->text_content->text, "        hello");
    EXPECT_TRUE(row->rt_new->activeSelf());
    EXPECT_FALSE(row->rt_read->activeSelf());
    EXPECT_EQ(Height(row), kHeader) << "collapsed: the header alone";

    // The other tab: its button and marker, over 0.2 s.
    ASSERT_TRUE(MailDialog::Ins->btn_other->Click());
    // Still inside the slide: the marker must be strictly between its two resting places, so a
    // jump to the end would fail.
    Frames(6);
    EXPECT_GT(MailDialog::Ins->rt_other->localPosition.x, -10);
    EXPECT_LT(MailDialog::Ins->rt_other->localPosition.x, 15);
    Seconds(0.2);
    EXPECT_EQ(MailDialog::Ins->rt_other->localPosition.x, 15);
    EXPECT_EQ(MailDialog::Ins->rt_system->localPosition.x, -10);
    EXPECT_EQ(MailDialog::Ins->scrollview->ItemCount(), 1);
    EXPECT_EQ(Row(1)->Mail, 3);
}

TEST_F(MailTest, ExpandingMarksReadAtOnceAndBackReportsItThenClosesOnTheReply) {
    Hold({{1}, {2, Mt::MtSystem, kMarch5 - 10}});
    // Two new mails give 1, not 2: the value says whether there is a new mail, not how many.
    EXPECT_EQ(RedDotController::MailRedDot(), 1);
    OpenMail();
    MailItem* row = Row(1);
    ASSERT_TRUE(row->btn_click->Click());
    EXPECT_TRUE(row->rt_read->activeSelf());
    EXPECT_FALSE(row->rt_new->activeSelf());
    // The mail counts as read here before the server has heard of it; the flag in the player's
    // data follows only with the reply.
    EXPECT_TRUE(MailController::IsRead(1));
    EXPECT_EQ(MailController::ShowIdx, 1);
    EXPECT_EQ(RedDotController::MailRedDot(), 1) << "mail 2 is still new";
    Row(2)->btn_click->Click();
    EXPECT_EQ(RedDotController::MailRedDot(), 0);

    ASSERT_TRUE(MailDialog::Ins->btn_back->Click());
    // Both uids go out in one request when the dialog is left, not one by one as the rows are
    // opened.
    EXPECT_EQ(SentUids<Veltara::C2G_MailRead>(Enum::Opcode::C2G_MailRead), (std::vector<std::int64_t>{1, 2}));
    EXPECT_FALSE(MailController::IsRead(1)) << "the report forgets the set";
    Seconds(0.5);
    EXPECT_EQ(MailDialog::Ins->ViewState, BaseView::Show) << "open until the reply";
    Reply<Veltara::G2C_MailRead>("changeData { mailsChange { " + MailText({1, Mt::MtSystem, kMarch5, kLater, "", true}) +
                                 " } }");
    Seconds(0.5);
    // After closing, the dialog object may be gone or merely hidden; either will do.
    EXPECT_NE(MailDialog::Ins ? MailDialog::Ins->ViewState : BaseView::Empty, BaseView::Show);
    EXPECT_TRUE(GameData::Player->Mails.at(1)->IsRead);
    EXPECT_FALSE(MailController::IsRead(2)) << "outside the dialog no mail counts as read here";
}

// Expanding a mail the server already knows as read adds nothing to ReadMails, so there is no
// report to send and no reply to wait for.
TEST_F(MailTest, BackWithNothingReadClosesAtOnceAndSendsNothing) {
    Hold({{1, Mt::MtSystem, kMarch5, kLater, "", true}});
    OpenMail();
    Row(1)->btn_click->Click();  // read on the server already
    EXPECT_FALSE(MailController::ReadMails.has_value());
    ASSERT_TRUE(MailDialog::Ins->btn_back->Click());
    Seconds(0.5);
    EXPECT_EQ(SentCount(Enum::Opcode::C2G_MailRead), 0);
    EXPECT_NE(MailDialog::Ins ? MailDialog::Ins->ViewState : BaseView::Empty, BaseView::Show);
}

TEST_F(MailTest, OneRowExpandedAtATimeSlidingOverThreeTenthsAndTheListFollowsTheHeights) {
    // The falling creation times put mails 1, 2 and 3 into rows 1, 2 and 3.
    Hold({{1, Mt::MtSystem, 300}, {2, Mt::MtSystem, 200}, {3, Mt::MtSystem, 100}});
    OpenMail();
    MailItem* one = Row(1);
    MailItem* two = Row(2);
    const double panel = one->script_content->Height();
    // That makes 270, so an expanded row is 120 + 270 = 390 high.
    EXPECT_EQ(panel, 300 + 30 - 60) << "the base height, the text's one line of 30 instead of the base 60";
    EXPECT_EQ(one->rt_detail->sizeDelta.y, panel);

    one->btn_click->Click();
    // Nine frames fall within the 0.3 s slide, so the height must lie strictly between both ends.
    Frames(9);
    EXPECT_GT(Height(one), kHeader);
    EXPECT_LT(Height(one), kHeader + panel);
    Seconds(0.3);
    EXPECT_EQ(Height(one), kHeader + panel);
    auto* list = MailDialog::Ins->scrollview.get();
    // Positions run downwards as negative values: the second row moves from -120 to -390.
    EXPECT_EQ(two->rt_main->anchoredPosition.y, -(kHeader + panel)) << "the next row below the grown one";
    EXPECT_EQ(list->ItemHeight(0), kHeader + panel);

    two->btn_click->Click();
    // The position moves to the new row at the click, while the heights are still sliding.
    EXPECT_EQ(MailController::ShowIdx, 2);
    Frames(9);
    EXPECT_LT(Height(one), kHeader + panel) << "row 1 collapses while row 2 expands";
    EXPECT_GT(Height(one), kHeader);
    Seconds(0.3);
    EXPECT_EQ(Height(one), kHeader);
    EXPECT_EQ(Height(two), kHeader + panel);
    EXPECT_FALSE(one->Expanded());

    // A click on the row that is already expanded collapses it and leaves no position set. The
    // third row then returns to -240.
    two->btn_click->Click();
    Seconds(0.4);
    EXPECT_FALSE(MailController::ShowIdx.has_value());
    EXPECT_EQ(Height(two), kHeader);
    EXPECT_EQ(Row(3)->rt_main->anchoredPosition.y, -2 * kHeader);
}

TEST_F(MailTest, ReceiveAllTakesOnlyReceivableMailsAndTheGainsOpenTheMoreItemsDialog) {
    const std::string gift = "attachments { cfgId: 10001 num: 2 }";
    // Only mail 1 can be taken: 2 has been received, 3 runs out five seconds after kNow, and 4 has
    // no attachments.
    Hold({{1, Mt::MtSystem, 400, kLater, gift}, {2, Mt::MtSystem, 300, kLater, gift, false, true},
          {3, Mt::MtSystem, 200, kNow + 5, gift}, {4, Mt::MtSystem, 100}});
    OpenMail();
    EXPECT_EQ(Listed(Mt::MtSystem).size(), 4u);
    // Mail 3 expires while listed: still listed, neither new nor receivable.
    TimeUtil::SyncServerTime((kNow + 10) * 1000);
    // The list was built when the dialog opened, while validity is judged against the current
    // server time, so the two can differ for a mail.
    EXPECT_FALSE(GameData::Player->Mails.at(3)->IsNew());
    ASSERT_TRUE(MailDialog::Ins->btn_receive->Click());
    EXPECT_EQ(SentUids<Veltara::C2G_MailReceive>(Enum::Opcode::C2G_MailReceive), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(Row(1)->img_attachments->activeSelf());
    EXPECT_TRUE(Row(1)->script_content->btn_receive->touchEnabled);
    EXPECT_FALSE(Row(2)->script_content->btn_receive->touchEnabled) << "received already";
    EXPECT_FALSE(Row(4)->script_content->btn_receive->gameObject()->activeSelf()) << "no attachments";

    // One reply carries both the received flag and the items gained; the items are what the dialog
    // of gains shows.
    Reply<Veltara::G2C_MailReceive>("changeData { mailsChange { " +
                                    MailText({1, Mt::MtSystem, 400, kLater, gift, false, true}) +
                                    " } itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 2 } } } }");
    Seconds(0.5);
    ASSERT_NE(UIMoreItemsDialog::Ins, nullptr);
    EXPECT_EQ(UIMoreItemsDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(MoreItemsController::Items, (std::vector<ItemIdNumStruct>{{10001, 2}}));
    EXPECT_FALSE(Row(1)->img_attachments->activeSelf()) << "the list was refreshed";
    ASSERT_TRUE(MailDialog::Ins->btn_receive->Click());
    // The count still stands at the one request from before, so the second click added none.
    EXPECT_EQ(SentCount(Enum::Opcode::C2G_MailReceive), 1) << "nothing left to take: nothing sent";
}

TEST_F(MailTest, DeletesSkipMailsWithAttachmentsAndThePanelSaysWhy) {
    const std::string gift = "attachments { cfgId: 10001 num: 2 }";
    // Mail 1 has no attachments, those of mail 2 are unclaimed, and those of mail 3 are claimed.
    Hold({{1, Mt::MtSystem, 400}, {2, Mt::MtSystem, 300, kLater, gift}, {3, Mt::MtSystem, 200, kLater, gift, false, true}});
    OpenMail();
    Row(1)->btn_click->Click();
    EXPECT_TRUE(MailController::IsRead(1));
    Row(2)->script_content->btn_delete->Click();
    EXPECT_EQ(SentCount(Enum::Opcode::C2G_MailDelete), 0);
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "Claim the attachments before deleting this mail.");

    ASSERT_TRUE(MailDialog::Ins->btn_delete->Click());
    // Mail 3 was never opened and is deleted all the same: only unclaimed attachments hold a mail
    // back.
    EXPECT_EQ(SentUids<Veltara::C2G_MailDelete>(Enum::Opcode::C2G_MailDelete), (std::vector<std::int64_t>{1, 3}));
    // The position is cleared when the request goes out, before any reply; the rows shift once the
    // mails are gone, and a kept position would point at another mail.
    EXPECT_FALSE(MailController::ShowIdx.has_value()) << "the expanded row was deleted";
    EXPECT_FALSE(MailController::IsRead(1)) << "a mail sent for deletion is not reported as read";

    Reply<Veltara::G2C_MailDelete>("changeData { mailsChange { deletes: [1, 3] } }");
    Frames(2);
    EXPECT_EQ(Listed(Mt::MtSystem), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(MailDialog::Ins->scrollview->ItemCount(), 1);
    EXPECT_EQ(Row(1)->Mail, 2);

    // A single delete from a panel clears the expanded position.
    Change("mailsChange { " + MailText({2, Mt::MtSystem, 300, kLater, gift, false, true}) + " }");
    // Mail 2 now counts as received, so the button that gave the notice before sends the request
    // this time.
    Row(1)->btn_click->Click();
    Row(1)->script_content->btn_delete->Click();
    EXPECT_EQ(SentUids<Veltara::C2G_MailDelete>(Enum::Opcode::C2G_MailDelete), (std::vector<std::int64_t>{2}));
    EXPECT_FALSE(MailController::ShowIdx.has_value());
}

TEST_F(MailTest, AMailDeletedWhileListedFoldsItsRowAwayWithARecord) {
    Hold({{1, Mt::MtSystem, 300}, {2, Mt::MtSystem, 200}});
    OpenMail();
    log.Clear();
    // A change block from elsewhere deletes mail 1; the next refill meets the gap.
    Change("mailsChange { deletes: 1 }");
    // The change block removed the mail from the player's data, but the list still holds uid 1.
    // The refill therefore looks up a mail that is not there.
    MailDialog::Ins->RefreshMails();
    EXPECT_EQ(Errors(), (Lines{"MailItem.ScrollCellIndex: no mail of uid 1 at row 1"}));
    EXPECT_FALSE(Row(1)->rt_base->gameObject()->activeSelf());
    // With a height of 0 the row stays in the list without taking room, so row 2 starts at the
    // top.
    EXPECT_EQ(Height(Row(1)), 0);
    EXPECT_EQ(Row(2)->rt_main->anchoredPosition.y, 0) << "the next row moves up";
    ASSERT_TRUE(MailDialog::Ins->btn_receive->Click());  // nothing to take, nothing breaks
    ASSERT_TRUE(MailDialog::Ins->btn_delete->Click());
    // The missing mail is skipped and only the uid that still has a mail is sent.
    EXPECT_EQ(SentUids<Veltara::C2G_MailDelete>(Enum::Opcode::C2G_MailDelete), (std::vector<std::int64_t>{2}));
}

TEST_F(MailTest, RowsSwayOnlyWhenTheListScrolls) {
    std::vector<MailSpec> many;
    // Creation times fall as uids rise, so row i shows mail i.
    for (int i = 1; i <= 20; ++i) many.push_back({i, Mt::MtSystem, 1000 - i});
    Hold(many);
    OpenMail();
    auto* list = MailDialog::Ins->scrollview.get();
    MailItem* row = Row(3);
    EXPECT_EQ(list->ViewportHeight(), 1200);
    // At the top: position -240, phase a quarter turn.
    const double atTop = std::sin((-240.0 / 1200 + 0.25) * 2 * std::numbers::pi) * 20;
    // The phase is -0.2 + 0.25 = 0.05 of a turn, which gives about 6.18.
    EXPECT_NEAR(row->rt_base->anchoredPosition.x, atTop, 1e-9);
    // The sway stays within 20 either way, so 99 can only be the value set here.
    row->rt_base->anchoredPosition.x = 99;  // a stale value stays while the list stands still
    Frames(3);
    EXPECT_EQ(row->rt_base->anchoredPosition.x, 99);
    // Half of the scroll range, which is 2400 - 1200 = 1200.
    list->SetVerticalNormalizedPosition(0.5);  // content 2400 in a viewport of 1200: offset 600
    EXPECT_EQ(list->ContentOffsetY(), 600);
    Frames(1);
    // Row 3 now stands at -240 + 600 = 360. The phase is 0.3 + 0.25 = 0.55 of a turn, which gives
    // about -6.18.
    EXPECT_NEAR(row->rt_base->anchoredPosition.x, std::sin((360.0 / 1200 + 0.25) * 2 * std::numbers::pi) * 20, 1e-9);
    EXPECT_EQ(row->rt_base->anchoredPosition.y, 0);
}

TEST_F(MailTest, APanelShowsNoMoreAttachmentsThanItHasCards) {
    std::string six;
    // The ids run 10001, 10002, 10003 and start again, so the fourth card must show 10001.
    for (int i = 0; i < 6; ++i) six += "attachments { cfgId: 1000" + std::to_string(1 + i % 3) + " num: " + std::to_string(i + 1) + " } ";
    Hold({{1, Mt::MtSystem, 100, kLater, six}});
    OpenMail();
    const auto cards = Row(1)->script_content->Cards();
    ASSERT_EQ(cards.size(), 4u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_TRUE(cards[i]->sceneObject->activeSelf()) << i;
        EXPECT_EQ(cards[i]->handler->ItemCfg->id(), 10001 + static_cast<int>(i % 3)) << i;
    }
    // Same uid with one attachment. The cards fetched earlier are checked again, so the panel has
    // to reuse them and hide those left over.
    Hold({{1, Mt::MtSystem, 100, kLater, "attachments { cfgId: 10002 num: 1 }"}});
    MailDialog::Ins->RefreshMails();
    EXPECT_TRUE(cards[0]->sceneObject->activeSelf());
    for (std::size_t i = 1; i < cards.size(); ++i) EXPECT_FALSE(cards[i]->sceneObject->activeSelf()) << i;
}

TEST_F(MailTest, RepliesAfterTheDialogHasGoneStillChangeThePlayer) {
    Hold({{1, Mt::MtSystem, 100, kLater, "attachments { cfgId: 10001 num: 2 }"}, {2}});
    OpenMail();
    MailDialog::Ins->btn_receive->Click();
    // Closed with the receive request still unanswered. The replies below must find their handlers
    // even so, because Reply fails without one.
    UIManager::Ins->CloseDialog<MailDialog>();
    Seconds(0.5);
    log.Clear();
    Reply<Veltara::G2C_MailReceive>("changeData { mailsChange { " +
                                    MailText({1, Mt::MtSystem, 100, kLater, "attachments { cfgId: 10001 num: 2 }", false, true}) +
                                    " } }");
    Reply<Veltara::G2C_MailDelete>("changeData { mailsChange { deletes: 2 } }");
    Reply<Veltara::G2C_MailRead>("changeData { mailsChange { " + MailText({1, Mt::MtSystem, 100, kLater, "", true, true}) + " } }");
    Seconds(0.5);
    EXPECT_TRUE(GameData::Player->Mails.at(1)->IsReceive);
    EXPECT_TRUE(GameData::Player->Mails.at(1)->IsRead);
    EXPECT_EQ(GameData::Player->Mails.count(2), 0u);
    // The dialog of gains may never have been created, or may exist without having been shown;
    // both count as Empty.
    EXPECT_EQ(UIMoreItemsDialog::Ins ? UIMoreItemsDialog::Ins->ViewState : BaseView::Empty, BaseView::Empty)
        << "nothing of the view";
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(MailTest, ASenderWithoutRowLeavesTheSenderAsItWasWithTheTablesRecord) {
    // Written out by hand because MailText gives every mail sender 1.
    Change("mailsChange { mails { key: 1 value { title: \"X\" sender: 99 createTime: 100 invalidTime: " +
           std::to_string(kLater) + " type: 2 } } }");
    log.Clear();
    OpenMail();
    EXPECT_EQ(Errors(), (Lines{"_cfg.npc not exists 99"}));
    EXPECT_EQ(Row(1)->text_title->text, "X");
    // The title is filled although the sender lookup failed, so the missing row does not stop the
    // rest of the mail.
    EXPECT_EQ(Row(1)->text_sender->text, "");
}

TEST_F(MailTest, ATabOfAnotherTypeHasNoList) {
    OpenMail();
    log.Clear();
    // A null pointer with a record, not an empty list, so callers have to check the result.
    EXPECT_EQ(MailController::Mails(3), nullptr);
    EXPECT_EQ(Errors(), (Lines{"MailController.Mails: no mail list of type 3"}));
}

}  // namespace
}  // namespace layer::itemstest
