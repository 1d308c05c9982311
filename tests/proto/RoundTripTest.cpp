/*
 * Fills messages, turns them into bytes, parses the bytes into a new message and compares the two.
 * RoundTrip does all of that for any generated type and hands back the parsed copy, from which the
 * tests then read single values. One test covers the large enter message with its nested maps and
 * wide numbers; the other covers what a reply leaves out, where absent must stay distinct from
 * empty.
 */
#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <cstdint>
#include <string>

#include "client/culture.pb.h"
#include "client/login.pb.h"
#include "client/shop.pb.h"

namespace layer {
namespace {

// The checks in here are EXPECT and not ASSERT because a failing ASSERT returns without a value,
// which a function that returns M cannot do.
template <typename M>
M RoundTrip(const M& sent) {
    std::string bytes;
    EXPECT_TRUE(sent.SerializeToString(&bytes));
    M received;
    EXPECT_TRUE(received.ParseFromString(bytes));
    // Compares the whole message, so fields that the tests do not read back one by one are covered
    // too.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(sent, received));
    return received;
}

// An elf key above the signed 32-bit range, a mail uid above 32 bits and a
// frozen crop (-1) must come back unchanged.
constexpr std::uint32_t kHighElfKey = 4000000000u;
constexpr std::int64_t kHighMailUid = 9000000000123LL;

TEST(ProtoRoundTrip, EnterDataKeepsEveryPartAndItsWideValues) {
    Veltara::G2C_GetEnterData enter;
    enter.set_servertimestamp(1700000000123LL);
    // mutable_ creates the record if needed and marks it present. The pointer belongs to enter and
    // must not be deleted.
    auto* player = enter.mutable_ostrelan();
    player->set_level(7);
    player->set_guideid(1);
    player->set_ischeckin(true);
    (*player->mutable_workshopdecorates())[3] = 80031;
    // operator[] inserts a default record for a new key. Nothing ties the key to the cfgid inside
    // the record, so both are set.
    auto& gold = (*enter.mutable_items()->mutable_itemsmap())[500];
    gold.set_cfgid(500);
    gold.set_num(1234);
    // In a signed 32-bit key 4000000000 would turn into -294967296 and the lookup after parsing
    // would miss it.
    auto& elf = (*enter.mutable_elfs()->mutable_elfsmap())[kHighElfKey];
    elf.set_cfgid(30001);
    elf.set_holdertype(2);
    (*enter.mutable_tasks()->mutable_tasksmap())[101].set_state(2);
    auto* entrust = enter.mutable_entrusts()->add_entrustslist();
    entrust->set_cfgid(9001);
    entrust->mutable_deliveryitem()->set_cfgid(1001);
    entrust->mutable_deliveryitem()->set_num(3);
    entrust->add_rewarditems()->set_cfgid(500);
    enter.mutable_gathers()->set_landinelementday(4);
    auto& area = (*enter.mutable_gathers()->mutable_areamap())[1];
    area.set_type(1);
    area.add_elfskey(kHighElfKey);
    (*enter.mutable_handbooks()->mutable_handbooksmap())[60001].set_isnew(true);
    (*enter.mutable_achievements()->mutable_achievementsmap())[5].set_value(12);
    auto* cultures = enter.mutable_cultures();
    cultures->set_lastunlockidx(6);
    auto& groove = (*cultures->mutable_groovesmap())[6];
    groove.set_cfgid(6);
    groove.set_unlock(true);
    groove.mutable_pot()->set_elfkey(kHighElfKey);
    auto* crop = groove.mutable_pot()->add_corps();
    crop->set_posidxinpot(2);
    // An unsigned 64-bit field would give back 18446744073709551615 here.
    crop->set_overtime(-1);
    (*cultures->mutable_potputmap())[40001].set_begainid(40001);
    auto& mail = (*enter.mutable_mails()->mutable_mails())[kHighMailUid];
    mail.set_title("hello");
    mail.add_attachments()->set_num(2);
    enter.mutable_alchemy()->set_selectedelfkey(kHighElfKey);
    auto& formula = (*enter.mutable_formulas()->mutable_formulasmap())[7001];
    // The same uid is the value of this field and the key of the refinings map below, so both
    // places have to carry 64 bits.
    formula.set_userefininguid(kHighMailUid);
    (*(*formula.mutable_refinings())[kHighMailUid].mutable_materials())[1001] = 5;

    Veltara::G2C_GetEnterData got = RoundTrip(enter);
    // The error record was never touched, and parsing must not bring it into being.
    EXPECT_FALSE(got.has_error());
    // at() does not insert as operator[] does: a key lost on the way aborts the program at this
    // point and cannot pass as a default record.
    EXPECT_EQ(got.elfs().elfsmap().at(kHighElfKey).cfgid(), 30001);
    EXPECT_EQ(got.gathers().areamap().at(1).elfskey(0), kHighElfKey);
    EXPECT_EQ(got.cultures().groovesmap().at(6).pot().corps(0).overtime(), -1);
    EXPECT_EQ(got.mails().mails().at(kHighMailUid).title(), "hello");
    EXPECT_EQ(got.formulas().formulasmap().at(7001).refinings().at(kHighMailUid).materials().at(1001), 5);
}

TEST(ProtoRoundTrip, ReplyWithChangeBlockAndAbsentRecords) {
    Veltara::G2C_CultureOver over;
    over.set_page(2);
    over.set_index(1);
    auto* change = over.mutable_changedata();
    change->set_servertimestamp(1700000001000LL);
    (*change->mutable_itemschange()->mutable_itemsmap())[2001].set_num(0);
    change->mutable_taskschange()->add_del(7);
    change->mutable_elfschange()->add_del(kHighElfKey);
    (*change->mutable_culturechange()->mutable_cropdelmap())[1].set_posidxinpot(3);
    change->mutable_handbookschange()->add_unlockitems(60002);
    change->mutable_mailschange()->add_deletes(kHighMailUid);
    over.mutable_groovedata()->set_cfgid(7);  // a slot left without a pot

    Veltara::G2C_CultureOver got = RoundTrip(over);
    // An absent record reads as a default one, so presence is settled before the values inside it
    // are read.
    ASSERT_TRUE(got.has_changedata());
    EXPECT_EQ(got.changedata().culturechange().cropdelmap().at(1).posidxinpot(), 3);
    EXPECT_EQ(got.changedata().elfschange().del(0), kHighElfKey);
    // Parts the server left out are absent, not empty records.
    EXPECT_FALSE(got.changedata().has_ostrelanchange());
    EXPECT_FALSE(got.changedata().has_alchemychange());
    // groovedata itself was sent, with only its cfgid; reading pot() would give default values
    // either way, so only has_pot() can tell that no pot came.
    EXPECT_FALSE(got.groovedata().has_pot());
    EXPECT_FALSE(got.has_error());

    // A failure reply: just the result record; no change block.
    Veltara::G2C_ShopBuy refused;
    // 1000 is the number of ErrorSign::goldLimit.
    refused.mutable_error()->set_code(1000);
    refused.mutable_error()->set_message("not enough gold");
    Veltara::G2C_ShopBuy gotRefused = RoundTrip(refused);
    EXPECT_TRUE(gotRefused.has_error());
    EXPECT_EQ(gotRefused.error().code(), 1000);
    EXPECT_FALSE(gotRefused.has_changedata());
    EXPECT_FALSE(gotRefused.has_shop());
}

}  // namespace
}  // namespace layer
