/*
 * Drives the check-in dialog against a server clock and player state set by hand. OpenAt sets both
 * before it opens the dialog, because the month decides the number of rows and the state decides
 * which are claimed and which one may be tapped. Row and CardOf then reach into the grid, and Sent
 * counts the requests that went out. Replies are serialised and given to the dispatcher, so the
 * tests see what a reply does to the player state and the dialog, also when the dialog has already
 * closed.
 */
#include <gtest/gtest.h>

#include "cfg_msg/item.pb.h"
#include "client/checkin.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/Items/ItemsFixture.h"
#include "system/Lobby/CheckinDialog.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::itemstest {
namespace {

// Noon in the middle of a month falls in the same month in every time zone, so the row counts do
// not depend on the machine's zone.
constexpr std::int64_t kJanuary15 = 1768478400000;  // 2026-01-15 12:00 UTC, an odd month of 31 days
constexpr std::int64_t kApril10 = 1775822400000;    // 2026-04-10 12:00 UTC, an even month of 30 days

class CheckinTest : public ItemsFixture {
protected:
    void OpenAt(std::int64_t serverMs, int days, bool today) {
        TimeUtil::SyncServerTime(serverMs);
        GameData::Player->CheckinDays = days;
        GameData::Player->IsCheckin = today;
        UIManager::Ins->OpenDialog<CheckinDialog>();
        Seconds(0.5);
        ASSERT_NE(CheckinDialog::Ins, nullptr);
    }
    // Day 1 is cell 0. The result is null without a grid or for a cell of another class. CardOf
    // does not check for that, so it may be asked only for a row that is there.
    static CheckinItem* Row(int day) {
        auto* grid = CheckinDialog::Ins->gridview.get();
        return grid ? dynamic_cast<CheckinItem*>(grid->ShownCell(day - 1)) : nullptr;
    }
    static StuffSketchItem* CardOf(int day) { return Bound<StuffSketchItem>(Row(day)->envoy_item.get()); }
    static int Sent() {
        int n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages())
            n += m.opcode == Enum::OpcodeNumber(Enum::Opcode::C2G_Checkin);
        return n;
    }
};

TEST_F(CheckinTest, TheMonthsRowsTheClaimedRunAndTheOnlyTappableNextRow) {
    OpenAt(kJanuary15, 5, false);
    EXPECT_EQ(CheckinDialog::Ins->gridview->ItemCount(), 31);
    EXPECT_EQ(CheckinDialog::Ins->text_day->text, "5天");
    EXPECT_FALSE(CheckinDialog::Ins->text_title->text.empty()) << "the month's title";
    // With five days claimed, rows 1 to 5 carry the received mark, row 6 is the one to choose, and
    // rows 7 and 8 have neither.
    for (int day = 1; day <= 8; ++day) {
        CheckinItem* row = Row(day);
        ASSERT_NE(row, nullptr) << day;
        EXPECT_EQ(Shown(CardOf(day)->text_received), day <= 5) << day;
        EXPECT_EQ(row->rt_choose->activeSelf(), day == 6) << day;
    }
    // Day 7 holds a big prize not claimed yet: its mark shows.
    EXPECT_TRUE(Row(7)->rt_bonus->activeSelf());
    EXPECT_EQ(CardOf(7)->handler->ItemCfg->id(), 501);

    // Only the next row's card sends; the button would too, but not while
    // the card's claim awaits its reply.
    CardOf(7)->itemBtn->Click();  // takes no tap, or does nothing with it
    EXPECT_EQ(Sent(), 0);
    ASSERT_TRUE(CardOf(6)->itemBtn->Click());
    EXPECT_EQ(Sent(), 1);
    // The button accepts the tap, but the count stays at 1 because the first request is still
    // unanswered.
    ASSERT_TRUE(CheckinDialog::Ins->btn_checkin->Click());
    EXPECT_EQ(Sent(), 1);

    // The reply: the shelf with the gains, the row claimed, the count and the button.
    Veltara::G2C_Checkin reply;
    // The level is sent as it stands, so the reply alters just the check-in fields and item 500.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "changeData { ostrelanChange { level: " + std::to_string(GameData::Player->Level) +
            " isCheckin: true checkinDays: 6 } itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 100 } } } }",
        &reply));
    ASSERT_TRUE(Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(Enum::Opcode::G2C_Checkin),
                                                         reply.SerializeAsString()));
    Seconds(0.5);
    EXPECT_NE(ItemDisplayShelfDialog::Ins, nullptr);
    EXPECT_EQ(CheckinDialog::Ins->text_day->text, "6天");
    EXPECT_FALSE(CheckinDialog::Ins->btn_checkin->touchEnabled);
    EXPECT_TRUE(Shown(CardOf(6)->text_received));
    EXPECT_FALSE(Row(6)->rt_choose->activeSelf());
    // Called directly, because the button is off by now: the function has to hold back by itself.
    CheckinDialog::SendCheckin();
    EXPECT_EQ(Sent(), 1) << "checked in today: nothing more is sent";
}

TEST_F(CheckinTest, AnEvenMonthOfThirtyDaysShowsItsThirtyRowsOfItsKind) {
    OpenAt(kApril10, 0, true);
    EXPECT_EQ(CheckinDialog::Ins->gridview->ItemCount(), 30);
    EXPECT_EQ(CardOf(1)->handler->ItemCfg->id(), 21002);
    // No day is claimed, yet row 1 is not offered, because today's check-in is already done.
    for (int day = 1; day <= 3; ++day) EXPECT_FALSE(Row(day)->rt_choose->activeSelf()) << "checked in today";
}

TEST_F(CheckinTest, AnEmptyTallyOpensNoShelfAndALateReplyStillCounts) {
    OpenAt(kJanuary15, 0, false);
    Veltara::G2C_Checkin reply;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "changeData { ostrelanChange { level: " + std::to_string(GameData::Player->Level) +
            " isCheckin: true checkinDays: 1 } }",
        &reply));
    ASSERT_TRUE(Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(Enum::Opcode::G2C_Checkin),
                                                         reply.SerializeAsString()));
    Seconds(0.5);
    // The instance may be missing or may exist without being open; both count as no shelf.
    EXPECT_EQ(ItemDisplayShelfDialog::Ins ? ItemDisplayShelfDialog::Ins->ViewState : BaseView::Empty, BaseView::Empty);
    EXPECT_EQ(CheckinDialog::Ins->text_day->text, "1天");

    UIManager::Ins->CloseDialog<CheckinDialog>();
    Seconds(1);
    // The count is raised to 2 so that the last check cannot pass on the value left by the first
    // delivery.
    reply.mutable_changedata()->mutable_ostrelanchange()->set_checkindays(2);
    ASSERT_TRUE(Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(Enum::Opcode::G2C_Checkin),
                                                         reply.SerializeAsString()));
    EXPECT_EQ(GameData::Player->CheckinDays, 2);
}

}  // namespace
}  // namespace layer::itemstest
