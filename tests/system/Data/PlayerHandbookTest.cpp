// Handbook entries: the enter data's buckets, unlocks in the change block and
// the new marks.
#include <gtest/gtest.h>

#include "client/handbook.pb.h"
#include "client/login.pb.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using E = Enum::TriggerMgr;
using Tavu::LogLevel;
namespace Ht = Enum::HandbookType;

// The four books of the enter data cover the cases the tests rely on: 10001 is a material marked
// new, 70101 an elf without the mark, 1 an achievement and 424242 an id with no row. Only the
// first two become entries.
class PlayerHandbook : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        P().ApplyEnterData(Parse<Veltara::G2C_GetEnterData>(R"pb(
            handbooks {
              handbooksMap { key: 10001 value { isNew: true } }
              handbooksMap { key: 70101 value {} }
              handbooksMap { key: 1 value {} }
              handbooksMap { key: 424242 value {} }
            }
        )pb"));
    }
    // The key inside a bucket is the position within its type, not the book id: book 10001 is
    // found as (HtMaterial, 1). An absent position gives nullptr, but a type without a bucket
    // makes at() throw, so HtAttainment must not be passed.
    const HandbookItemData* Entry(std::int32_t type, std::int32_t num) {
        const auto& bucket = P().HandBookDic->at(type);
        auto found = bucket.Entries.find(num);
        return found == bucket.Entries.end() ? nullptr : found->second.get();
    }
};

TEST_F(PlayerHandbook, EnterDataFillsFiveBucketsFromTheDefinitionsIndex) {
    ASSERT_TRUE(P().HandBookDic.has_value());
    EXPECT_EQ(P().HandBookDic->size(), 5u);
    EXPECT_FALSE(P().HandBookDic->contains(Ht::HtAttainment));
    const HandbookItemData* material = Entry(Ht::HtMaterial, 1);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->CfgID, 10001);
    EXPECT_EQ(material->Cfg->ID, 10001);
    EXPECT_EQ(material->IsNew, true);
    EXPECT_EQ(P().HandBookDic->at(Ht::HtMaterial).Count, 1);
    EXPECT_EQ(Entry(Ht::HtElf, 1)->IsNew, false);
    // Achievements (book 1) have no bucket; a book id without a row makes nothing.
    int total = 0;
    // One material and one elf make 2; the three other buckets exist but add 0.
    for (const auto& [type, bucket] : *P().HandBookDic) total += bucket.Count;
    EXPECT_EQ(total, 2);
}

TEST_F(PlayerHandbook, UnlocksAreNewAndDecorationsFireTheirEventsOnce) {
    EventLog events;
    log.Clear();
    // One change mixes every outcome: 80001 and 80002 are new decorations, 10002 a new material,
    // 10001 is held since SetUp and 515151 has no row. The bad ids come last, and the good ones
    // still take effect.
    Change(R"pb(handbooksChange { unlockItems: [ 80001, 10002, 80002, 10001, 515151 ] })pb");
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::UnlockDecorate, E::RedDotRefresh}));
    // Index 1 is the RedDotRefresh, whose argument names the feature whose dot must be redrawn.
    EXPECT_EQ(events.events[1].args, (Values{Enum::FunctionType::FtDecorate}));
    EXPECT_EQ(Entry(Ht::HtDecorate, 2)->IsNew, true);
    EXPECT_EQ(Entry(Ht::HtMaterial, 2)->IsNew, true);
    EXPECT_EQ(P().HandBookDic->at(Ht::HtDecorate).Count, 2);
    // A position already held, and a book id without a row, are named in an error record that says so.
    EXPECT_TRUE(log.Has(LogLevel::Error, "PlayerData.HandbookDataChange: book already unlocked, unlock ignored 10001"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "PlayerData.HandbookDataChange: no handbook entry to unlock for book 515151"));
    EXPECT_EQ(P().HandBookDic->at(Ht::HtMaterial).Count, 2);

    events.Clear();
    // A material alone raises no event, so the pair above comes from the decorations, once for
    // both.
    Change(R"pb(handbooksChange { unlockItems: 10003 })pb");
    EXPECT_TRUE(events.events.empty());
}

TEST_F(PlayerHandbook, ClearingNewMarksFiresTheDecorationDotOnce) {
    Change(R"pb(handbooksChange { unlockItems: [ 80001, 80002 ] })pb");
    EventLog events;
    // The list mixes a material, two decorations and 10005, which was never unlocked. The two
    // decorations still share one refresh, and the unheld id raises no further event.
    const auto reply = Parse<Veltara::G2C_HandbookDelNew>("delNewItems: [ 10001, 80001, 80002, 10005 ]");
    P().HandbookDataDelNewItems(&reply.delnewitems());
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::RedDotRefresh}));
    EXPECT_EQ(events.events[0].args, (Values{Enum::FunctionType::FtDecorate}));
    EXPECT_EQ(Entry(Ht::HtMaterial, 1)->IsNew, false);
    EXPECT_EQ(Entry(Ht::HtDecorate, 1)->IsNew, false);

    events.Clear();
    const auto materialOnly = Parse<Veltara::G2C_HandbookDelNew>("delNewItems: 10001");
    P().HandbookDataDelNewItems(&materialOnly.delnewitems());
    EXPECT_TRUE(events.events.empty());
}

}  // namespace
}  // namespace layer::playertest
