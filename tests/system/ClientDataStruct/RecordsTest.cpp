// The entity records built from server entries and table rows: items, tasks,
// warehouses, achievements, entrusts, formulas, areas, mail and shops.
#include <gtest/gtest.h>

#include <cmath>

#include "system/ClientDataStruct/ItemStoreInfo.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using E = Enum::TriggerMgr;
using Tavu::LogLevel;

// Builds records from parsed entries with Create and UpdateData, or sends a change through the
// player state where events or links between records matter, and checks the answers they derive.
// Where a table row is missing, the tests expect Create to return null, mostly with an error in
// the log. Time-dependent tests read the server clock once and place their data around that second
// to pin down which side of a limit the equal case falls on. Expected numbers rest on the sample
// tables, except where a test puts in its own table first.
class Records : public PlayerFixture {};

TEST_F(Records, ItemsAndWarehouses) {
    auto goods = GoodsInfo::Create(10001);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->num, 0);
    EXPECT_EQ(goods->ItemType(), Enum::ItemType::ItMaterials);
    log.Clear();
    // A miss is logged twice: first by the table lookup, then by Create in slightly different
    // words.
    EXPECT_EQ(GoodsInfo::Create(424242), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"_cfg.item not exists 424242", "_cfg.item not exist 424242"}));

    // Store 1: 100 slots, 20 per extension, at most 200.
    for (auto [extensions, ceiling] : {std::pair{4, false}, std::pair{5, true}, std::pair{6, false}}) {
        // Five extensions give 100 + 20 * 5 = 200 and reach the ceiling; four give 180 and do not.
        // Six still read 12/220, so the text is not cut to the ceiling.
        const auto entry = Parse<Veltara::ItemStoreData>("volume: 12 extendTimes: " + std::to_string(extensions));
        auto store = ItemStoreInfo::Create(1, &entry);
        EXPECT_EQ(store->IsReachCeiling(), ceiling) << extensions;
        EXPECT_EQ(store->ToString(), "12/" + std::to_string(100 + 20 * extensions));
    }
    EXPECT_EQ(ItemStoreInfo::Create(9, nullptr), nullptr);
}

TEST_F(Records, TaskProgress) {
    // Task 4 targets 5.
    struct Case {
        int state, value;
        bool ready;
        const char* text;
    };
    // Ready means state 2 and the target reached. The colour follows readiness, not the numbers:
    // 5/5 in state 1 keeps the colour of an unfinished task. A value above the target is shown as
    // it is, as in 7/5.
    for (const Case& c : {Case{2, 3, false, "<color=#A85255>(3/5)</color>"}, Case{2, 5, true, "<color=#399239>(5/5)</color>"},
                          Case{3, 7, false, "<color=#A85255>(7/5)</color>"}, Case{1, 5, false, "<color=#A85255>(5/5)</color>"}}) {
        const auto entry = Parse<Veltara::TaskData>("state: " + std::to_string(c.state) + " value: " + std::to_string(c.value));
        auto task = TaskInfo::Create(4, &entry);
        EXPECT_EQ(task->TouchTask(), c.ready) << c.text;
        EXPECT_EQ(task->ColorProgress(), c.text);
    }
    log.Clear();
    EXPECT_EQ(TaskInfo::Create(999, nullptr), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "nil _cfg.get_task 999"));
}

TEST_F(Records, AchievementClaimableChangesFireTheHandbookDot) {
    // Has to exist before the first change. It is never emptied here, so the sizes below are
    // running totals.
    EventLog events;
    // Achievement 1 targets 5.
    Change(R"pb(achievementsChange { achievementsMap { key: 1 value { state: 1 value: 5 } } })pb");
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::RedDotRefresh}));
    EXPECT_EQ(events.events[0].args, (Values{Enum::FunctionType::FtHandbook}));
    // Still claimable at 6 of 5: nothing has changed for the dot, so no second event.
    Change(R"pb(achievementsChange { achievementsMap { key: 1 value { state: 1 value: 6 } } })pb");
    EXPECT_EQ(events.events.size(), 1u);
    // State 2 ends the claimable state, and that change fires again.
    Change(R"pb(achievementsChange { achievementsMap { key: 1 value { state: 2 value: 6 } } })pb");
    EXPECT_EQ(events.events.size(), 2u);
    log.Clear();
    Change(R"pb(achievementsChange { achievementsMap { key: 99 value { state: 1 } } })pb");
    EXPECT_TRUE(log.Has(LogLevel::Error, "nil _cfg.get_achievement 99"));
    EXPECT_FALSE(P().AchievementDic.contains(99));
}

TEST_F(Records, AchievementListingAndOrder) {
    // Chains 1 -> 2 -> 3 and 4 -> 5.
    Change(R"pb(achievementsChange {
        achievementsMap { key: 1 value { state: 2 } }
        achievementsMap { key: 2 value { state: 1 } }
        achievementsMap { key: 3 value { state: 2 } }
        achievementsMap { key: 4 value { state: 1 } }
        achievementsMap { key: 5 value { state: 1 } }
    })pb");
    // A reference to the live table, so the erase further down shows through it.
    const auto& held = P().AchievementDic;
    EXPECT_FALSE(held.at(1)->IsShow());  // completed in the middle of its chain
    EXPECT_TRUE(held.at(2)->IsShow());   // its predecessor is completed
    EXPECT_TRUE(held.at(3)->IsShow());   // completed, last of its chain
    EXPECT_TRUE(held.at(4)->IsShow());   // no predecessor
    EXPECT_FALSE(held.at(5)->IsShow());  // its predecessor is still ongoing
    P().AchievementDic.erase(4);
    EXPECT_TRUE(held.at(5)->IsShow());  // no record of its predecessor
    EXPECT_EQ(held.at(2)->SortNumber(), 2);
    EXPECT_EQ(held.at(5)->SortNumber(), 50);
    // Completed achievements get the larger numbers: 3 ends up behind 5 although its id is
    // smaller.
    EXPECT_EQ(held.at(3)->SortNumber(), 300);
}

TEST_F(Records, RefiningSuccessRateAndCost) {
    cfg_gen::formula_list formulas;
    // Both rows share the maximum and differ in base rate, so formula 1 stays below the limit and
    // formula 2 runs into it.
    for (auto [id, rate, max] : {std::tuple{1, 3000, 9000}, std::tuple{2, 6000, 9000}}) {
        cfg_gen::formula_row* row = formulas.add_datas();
        row->set_id(id);
        row->set_success_rate(rate);
        row->set_attribute_factor(1);
        row->set_max_success(max);
    }
    formulas.set_count(2);
    ReplaceTable(_cfg.formula, formulas);
    struct Case {
        int formula;
        double attribute, rate;
    };
    // The attribute adds to the base rate: 800 adds 4800, 1000 adds 5000, and 1200 adds no more
    // than 1000 did. Formula 2 would reach 6000 + 5000 = 11000 and is held at its maximum of 9000.
    // Formula 3 has no row and gives 0.
    for (const Case& c : {Case{1, 800, 7800}, Case{1, 1200, 8000}, Case{1, 0, 3000}, Case{1, 1000, 8000},
                          Case{2, 2000, 9000}, Case{3, 800, 0}})
        EXPECT_DOUBLE_EQ(FormulaInfo::RefiningSuccessRate(c.formula, c.attribute), c.rate) << c.formula << " " << c.attribute;

    // The cost does not grow in step with the count: 10 cost 102, but 100 cost 873. From 150 to
    // 400 it no longer rises, staying at 1113.
    for (auto [count, gold] : {std::pair{0, 0}, std::pair{1, 10}, std::pair{10, 102}, std::pair{50, 482},
                               std::pair{100, 873}, std::pair{150, 1113}, std::pair{400, 1113}})
        EXPECT_EQ(std::int64_t(FormulaInfo::RefiningCost(count)), gold) << count;
}

TEST_F(Records, RefiningRecordsOfAFormula) {
    // The proficiency is one short of the 1000 that counts as the maximum. The refining in use is
    // 8, the one at stage 4.
    const auto entry = Parse<Veltara::FormulaData>(R"pb(
        proficiency: 999 useRefiningUID: 8
        refinings { key: 7 value { stage: 3 materials { key: 10001 value: 5 } materials { key: 10005 value: 6 } } }
        refinings { key: 8 value { stage: 4 materials { key: 10001 value: 3 } } }
    )pb");
    auto formula = FormulaInfo::Create(60001, &entry);
    EXPECT_FALSE(formula->IsProficiencyMax());
    log.Clear();
    // A match needs the same stage and the complete set of materials. Leaving out 10005 fails, and
    // so does asking for stage 4, whose own record holds other materials.
    EXPECT_TRUE(formula->IsAlreadyRefining(3, {{10001, 5}, {10005, 6}}));
    // Only the beginning of the message is compared; rfind from position 0 can match nowhere else.
    EXPECT_EQ(log.Messages(LogLevel::Info).front().rfind("IsAlreadyRefining:", 0), 0u);
    EXPECT_FALSE(formula->IsAlreadyRefining(3, {{10001, 5}}));
    EXPECT_FALSE(formula->IsAlreadyRefining(4, {{10001, 5}, {10005, 6}}));
    EXPECT_TRUE(formula->IsPerfect());

    // Carries no refinings and points at number 9, so the refining in use cannot be found.
    // IsPerfect then answers false and logs it.
    const auto without = Parse<Veltara::FormulaData>("proficiency: 1000 useRefiningUID: 9");
    formula->UpdateData(&without);
    EXPECT_TRUE(formula->IsProficiencyMax());
    EXPECT_EQ(formula->UseRefining(), nullptr);
    log.Clear();
    EXPECT_FALSE(formula->IsPerfect());
    EXPECT_TRUE(log.Has(LogLevel::Error, "useRefining"));
    EXPECT_EQ(FormulaInfo::Create(424242, nullptr), nullptr);
}

TEST_F(Records, GatherAreaTimesRowsAndWorkTest) {
    Change(R"pb(elfsChange {
        addUpdata { key: 1 value { cfgID: 70101 holderType: 1 } }
        addUpdata { key: 2 value { cfgID: 70201 holderType: 0 } }
        addUpdata { key: 3 value { cfgID: 70301 holderType: 1 } }
    })pb");
    // Elf 1 is listed and its holderType fits, elf 2 is listed but has holderType 0, and elf 3 has
    // the right holderType but is not listed. Each fails or passes the work test for a different
    // reason.
    const auto entry = Parse<Veltara::GatherAreaData>("type: 1 cfgId: 102 elfsKey: [ 1, 2 ] startTime: 100 overTime: 200");
    GatherAreaInfo area(&entry);
    EXPECT_EQ(area.ElfNumFactor, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(area.GetCostList, (std::vector<double>{20, 40, 60}));
    EXPECT_FALSE(area.IsOver(199));
    // The end second itself already counts as over.
    EXPECT_TRUE(area.IsOver(200));
    // Constructing the area was enough to register it with the elf; nothing else connects the two
    // here.
    EXPECT_EQ(P().ElfDic.at(1)->IsElfInWork(), true);

    log.Clear();
    EXPECT_FALSE(area.IsElfInWork(*P().ElfDic.at(2)).has_value());
    EXPECT_FALSE(area.IsElfInWork(*P().ElfDic.at(3)).has_value());
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"elf state is unmatch!", "elf is not in gather group"}));

    // An entry of area id 0 keeps the row and its lists; a stopped area is never over.
    const auto stopped = Parse<Veltara::GatherAreaData>("type: 1 elfsKey: 1 overTime: 1");
    area.UpdateData(&stopped);
    EXPECT_EQ(area.Cfg->id(), 102);
    EXPECT_EQ(area.GetCostList.size(), 3u);
    EXPECT_FALSE(area.IsOver(1'000'000));
    // False, not empty: elf 1 is still in the group and the area still answers for it, but there
    // is no work going on.
    EXPECT_EQ(P().ElfDic.at(1)->IsElfInWork(), false);
}

TEST_F(Records, AnElfThatMovedToAPotKeepsThePotsRegistration) {
    Change(R"pb(
        elfsChange { addUpdata { key: 1 value { cfgID: 70101 holderType: 1 } } }
        gathersChange { unlockAreaMap { key: 1 value { type: 1 cfgId: 101 elfsKey: 1 startTime: 1 } } }
        cultureChange { grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 } } } }
    )pb");
    // The area gives up the elf only after the pot has taken it. Letting go must clear nothing but
    // the area's own registration.
    Change(R"pb(gathersChange { elfChangeAreaMap { key: 1 value { type: 1 } } })pb");
    const CulturePot* pot = P().CultureGrooveTable.at(1).at(1)->CulturePot.get();
    EXPECT_EQ(P().ElfDic.at(1)->ElfInWorkMessage->holder, pot);
}

TEST_F(Records, MailTextsAndFlags) {
    const std::int64_t now = TimeUtil::GetServerSecond();
    const auto templated = Parse<Veltara::MailData>("cfgID: 2 title: \"t\" sender: 9 content: \"c\"");
    auto mail = MailInfo::Create(1, &templated);
    // Sender and title come from the row of template 2, not from the 9 and the "t" of the entry.
    EXPECT_EQ(mail->Sender, 5);
    // Makes sure the row's title differs from the entry's, as the next check would otherwise prove
    // nothing.
    EXPECT_NE(mail->Title, "t");
    EXPECT_EQ(mail->Title, _cfg.get_mail(2)->name());
    const auto plain = Parse<Veltara::MailData>("title: \"t\" sender: 9 content: \"c\"");
    mail->UpdateData(&plain);
    EXPECT_EQ(mail->Title, _cfg.get_mail(2)->name());  // an entry of template 0 keeps the row

    struct Case {
        std::int64_t invalid;
        bool attachments, received, read;
        bool isNew, canReceive, canDelete;
    };
    // A mail whose invalid time equals now has already expired. Attachments not yet received block
    // deletion, even after expiry when they can no longer be received; without attachments, or
    // once they are received, the mail may be deleted.
    for (const Case& c : {Case{now + 1, true, false, false, true, true, false}, Case{now, true, false, false, false, false, false},
                          Case{now, false, false, false, false, false, true}, Case{now + 9, true, true, true, false, false, true}}) {
        Veltara::MailData data;
        data.set_invalidtime(c.invalid);
        data.set_isreceive(c.received);
        data.set_isread(c.read);
        if (c.attachments) *data.add_attachments() = Parse<Veltara::ItemData>("cfgId: 500 num: 10");
        auto m = MailInfo::Create(2, &data);
        EXPECT_EQ(m->IsNew(), c.isNew) << c.invalid - now;
        EXPECT_EQ(m->CanReceive(), c.canReceive) << c.invalid - now;
        EXPECT_EQ(m->CanDelete(), c.canDelete) << c.invalid - now;
    }
}

TEST_F(Records, ShopsAndGoods) {
    const std::int64_t now = TimeUtil::GetServerSecond();
    // Goods 10 comes twice to show that the later entry wins, and goods 77 to show that it is left
    // out: two goods remain of four entries. A discount of 10000 is the full price, so 9999 is the
    // nearest value that counts as reduced.
    const auto entry = Parse<Veltara::ShopData>(
        "type: 1 nextTime: " + std::to_string(now) +
        " shopGoodses { cfgID: 10 num: 1 discount: 10000 } shopGoodses { cfgID: 20 discount: 9999 }"
        " shopGoodses { cfgID: 10 num: 3 discount: 10000 } shopGoodses { cfgID: 77 }");
    auto shop = ShopInfo::Create(&entry);
    EXPECT_TRUE(shop->IsInNextTime());
    EXPECT_EQ(shop->ShopGoodses.size(), 2u);
    EXPECT_EQ(shop->ShopGoodses.at(10)->Num, 3);
    EXPECT_FALSE(shop->ShopGoodses.at(10)->IsDiscount());
    EXPECT_TRUE(shop->ShopGoodses.at(20)->IsDiscount());
    // Moving the clock back one second changes the answer without a new entry, so it is worked out
    // at the time of the call. With nextTime equal to now it was already true.
    SetServerSecond(now - 1);
    EXPECT_FALSE(shop->IsInNextTime());
}

TEST_F(Records, EntrustItemsWithoutRowsAreLeftOut) {
    const auto entry = Parse<Veltara::EntrustData>(R"pb(
        cfgId: 2 gearPos: 1 npcIndex: 1 refreshTime: 50
        deliveryItem { cfgId: 40011 num: 5 }
        rewardItems { cfgId: 500 num: 100 } rewardItems { cfgId: 424242 num: 1 } rewardItems { cfgId: 502 num: 1 }
    )pb");
    auto entrust = EntrustInfo::Create(&entry);
    EXPECT_EQ(entrust->deliveryItem->num, 5);
    ASSERT_EQ(entrust->rewardItemArr.size(), 2u);
    // The dropped reward leaves no gap: 502 moves up to index 1, so places in this list need not
    // match those in the entry.
    EXPECT_EQ(entrust->rewardItemArr[1]->itemCfg->id(), 502);
    log.Clear();
    const auto missing = Parse<Veltara::EntrustData>("cfgId: 9");
    // With no row at all the whole entrust is refused, unlike a single reward, which is merely
    // skipped.
    EXPECT_EQ(EntrustInfo::Create(&missing), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "nil _cfg.get_entrust 9"));
}

TEST_F(Records, AnEntrustUpdateRereadsItsRowAndAMissLeavesNone) {
    const auto first = Parse<Veltara::EntrustData>("cfgId: 2 npcIndex: 1");
    auto entrust = EntrustInfo::Create(&first);
    ASSERT_NE(entrust->cfg, nullptr);
    const auto other = Parse<Veltara::EntrustData>("cfgId: 3");
    entrust->UpdateData(&other);
    ASSERT_NE(entrust->cfg, nullptr);
    EXPECT_EQ(entrust->cfg->entrust(), 3);

    // An unknown entrust: no row, with the store's record, never the texts of entrust 3.
    log.Clear();
    const auto unknown = Parse<Veltara::EntrustData>("cfgId: 9 npcIndex: 2 refreshTime: 70");
    // Unlike Create, an update cannot refuse the record: it clears the row and still takes over
    // the other fields. Whoever reads cfg after an update has to allow for null.
    entrust->UpdateData(&unknown);
    EXPECT_EQ(entrust->cfg, nullptr);
    EXPECT_EQ(entrust->npcIndex, 2);
    EXPECT_EQ(entrust->refreshTime, 70);
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.entrust not exists 9"));
}

}  // namespace
}  // namespace layer::playertest
