// The player state's queries and the updaters that feature replies call.
#include <gtest/gtest.h>

#include "client/shop.pb.h"
#include "client/town.pb.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;

class PlayerQueries : public PlayerFixture {};

TEST_F(PlayerQueries, ItemsHeldAndNotHeld) {
    Change(R"pb(itemsChange { itemsMap { key: 10001 value { num: 3 } } itemsMap { key: 20001 value { num: 1 } } })pb");
    EXPECT_EQ(P().GetGoodsNum(10002), 0);
    EXPECT_EQ(P().GetGoodsNum(10001), 3);
    // Being held is tested before the amount: an item without an entry is not enough even when 0
    // are asked for, while a held one is.
    EXPECT_FALSE(P().EnoughItem(10002, 0));
    EXPECT_TRUE(P().EnoughItem(10001, 0));
    EXPECT_TRUE(P().EnoughItem(10001, 3));
    EXPECT_FALSE(P().EnoughItem(10001, 4));
    const auto materials = P().GetItemsByType(Enum::ItemType::ItMaterials);
    EXPECT_EQ(materials.size(), 1u);
    // The result maps cfg id to a pointer to the very object GoodsDic owns, so such a pointer must
    // not be used after DelItems removes the item.
    EXPECT_EQ(materials.at(10001), P().GoodsDic.at(10001).get());
    const std::vector<std::int32_t> gone{10001, 10002};
    log.Clear();
    P().DelItems(&gone);
    EXPECT_FALSE(P().GoodsDic.contains(10001));
    // The list holds one item the player has and one he lacks. The first is erased and the second
    // only leaves a warning.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "PlayerData:DelItem cfgId:10002not exist"));
}

TEST_F(PlayerQueries, ElvesFormulasAndTheAlchemyChoice) {
    Change(R"pb(
        elfsChange { addUpdata { key: 1 value { cfgID: 70102 } } }
        formulasChange {
          addUpdata { key: 60001 value { proficiency: 1000 } }
          addUpdata { key: 60002 value { proficiency: 999 } }
        }
        alchemyChange { alchemy { selectedElfKey: 5 selectedFormulaID: 60003 } }
    )pb");
    // The elf's own form, the one before it and the one after it find it.
    for (int id : {70102, 70101, 70103}) EXPECT_EQ(P().FindElfByCfgId(id), P().ElfDic.at(1).get()) << id;
    EXPECT_EQ(P().FindElfByCfgId(0), nullptr);
    // 70201 belongs to another line, so the search reaches the neighbouring forms of one elf and
    // not whatever elf is at hand.
    EXPECT_EQ(P().FindElfByCfgId(70201), nullptr);
    // The two proficiencies sit on either side of the limit: 1000 no longer counts as unfamiliar
    // and 999 still does, which leaves 1.
    EXPECT_EQ(P().UnfamiliarFormulaCount(), 1);
    // A choice naming an elf or formula the player does not have gives none.
    EXPECT_EQ(P().AlchemyElf(), nullptr);
    // The choice names elf key 5 and formula 60003, but only elf 1 and formulas 60001 and 60002
    // are held. Both lookups must give nullptr and not a default entry.
    EXPECT_EQ(P().AlchemyFormula(), nullptr);
}

TEST_F(PlayerQueries, ExpRatioNeverDividesByZero) {
    Change(R"pb(ostrelanChange { level: 2 exp: 150 })pb");
    // 150 of the 200 needed at level 2 gives 0.75.
    EXPECT_DOUBLE_EQ(P().ExpRatio(), 0.75);
    // The last level's row has no next_exp.
    Change(R"pb(ostrelanChange { level: 30 exp: 150 })pb");
    EXPECT_EQ(P().ExpRatio(), 0);
}

TEST_F(PlayerQueries, NextAreaToUnlock) {
    // Parses a gather record and applies it as a reply would. Each call brings the whole area map,
    // so the cases below do not build on one another.
    const auto areas = [&](const std::string& text) {
        const auto gathers = Parse<Veltara::GatherClientData>(text);
        P().UpdateGatherInfo(&gathers);
    };
    areas("areaMap { key: 1 value { type: 1 cfgId: 101 } } areaMap { key: 2 value { type: 2 cfgId: 201 } } "
          "areaMap { key: 3 value { type: 3 } }");
    // An area with a cfgId counts as unlocked. With 1 and 2 unlocked, 3 is the next one, and 2 is
    // not because it is already open.
    EXPECT_TRUE(P().IsNextUnlockArea(3));
    EXPECT_FALSE(P().IsNextUnlockArea(2));
    areas("areaMap { key: 1 value { type: 1 cfgId: 101 } } areaMap { key: 2 value { type: 2 } } "
          "areaMap { key: 3 value { type: 3 } }");
    // Area 2 is still locked here, so it comes before 3.
    EXPECT_FALSE(P().IsNextUnlockArea(3));
    areas("areaMap { key: 1 value { type: 1 cfgId: 101 } } areaMap { key: 2 value { type: 2 cfgId: 201 } }");
    // Area 3 has no record at all now. Had the one from the previous call survived, 1 and 2 being
    // unlocked would make this true.
    EXPECT_FALSE(P().IsNextUnlockArea(3));
}

TEST_F(PlayerQueries, PotRangesEncloseTheirEnds) {
    const auto cultures = Parse<Veltara::CultureData>(
        "potPutMap { key: 30101 value { curPutNum: 2 begainId: 30101 endId: 30103 } }");
    P().UpdateCultures(&cultures);
    CulturePotPutInfo* range = P().PotPutDic.at(30101).get();
    // One object stored under 30101 answers for the whole range 30101 to 30103, both ends
    // included.
    EXPECT_EQ(P().GetPotPutInfo(30101), range);
    EXPECT_EQ(P().GetPotPutInfo(30103), range);
    log.Clear();
    EXPECT_EQ(P().GetPotPutInfo(30201), nullptr);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // dictionary listed after it free.
    EXPECT_EQ(log.Messages(LogLevel::Error)[0].rfind("not find put info. id: 30201; putDic: ", 0), 0u);

    // A second placement record for the range only changes the count.
    P().UpdatePotPutInfo(30101, Parse<Veltara::CulturePotPutData>("curPutNum: 3 begainId: 1 endId: 2"));
    // The record carries begainId 1 and endId 2 on purpose: the range object stays the same, its
    // count goes from 2 to 3 and its end stays 30103.
    EXPECT_EQ(P().PotPutDic.at(30101).get(), range);
    EXPECT_EQ(range->CurPutNum, 3);
    EXPECT_EQ(range->EndId, 30103);
}

TEST_F(PlayerQueries, FeatureUpdaters) {
    const auto pray = Parse<Veltara::PrayData>("days: 4 isPrayed: true");
    P().UpdatePrayData(&pray);
    EXPECT_EQ(P().PrayData->Days, 4);
    EXPECT_TRUE(P().PrayData->IsPrayed);

    const auto study = Parse<Veltara::StudyData>("cfgIDs: [ 60003, 60001 ] nextTime: 99 canStudyCount: 2 buyStudyCount: 1");
    P().UpdateStudyData(&study);
    // The ids keep the order of the message and are not sorted.
    EXPECT_EQ(P().StudyData->CfgIDs, (std::vector<std::int32_t>{60003, 60001}));
    EXPECT_EQ(P().StudyData->NextTime, 99);

    const auto town = Parse<Veltara::G2C_GetTownData>(
        "town { hearsay { hearsayIDs: [ 2, 1 ] } } shop { type: 1 shopGoodses { cfgID: 10 num: 1 } }");
    P().UpdateTownData(&town.town());
    P().UpdateShopData(&town.shop());
    EXPECT_EQ(P().HearsayData, (std::vector<std::int32_t>{2, 1}));
    ShopInfo* shop = P().Shops.at(1).get();
    ASSERT_TRUE(shop->ShopGoodses.contains(10));

    const auto bought = Parse<Veltara::G2C_ShopBuy>("type: 1 goods { cfgID: 10 num: 1 buyTimes: 2 discount: 10000 }");
    P().UpdateShopGoodsData(bought.type(), &bought.goods());
    // The purchase is written into the existing shop and its goods, so pointers to the shop taken
    // before the reply stay valid.
    EXPECT_EQ(P().Shops.at(1).get(), shop);
    EXPECT_EQ(shop->ShopGoodses.at(10)->BuyTimes, 2);
    log.Clear();
    // A type without a shop is recorded as an error, and no empty shop may be created for it.
    P().UpdateShopGoodsData(3, &bought.goods());
    EXPECT_TRUE(log.Has(LogLevel::Error, "PlayerData:UpdateShopGoodsData no shop of type 3"));
    EXPECT_FALSE(P().Shops.contains(3));

    P().UpdateDecorateData(2, 80003);
    EXPECT_EQ(P().WorkshopDecorates->at(2), 80003);

    // The entrust replies name a slot from 0; the slot from 1 it updates in place.
    const auto entrust = [&](std::int64_t slot, const std::string& text) {
        const auto record = Parse<Veltara::EntrustData>(text);
        P().UpdateEntrustData(slot, &record);
    };
    // Written as 0 + 1 to show the step from the reply's slot number to the one EntrustArr uses.
    entrust(0 + 1, "cfgId: 1");
    const EntrustInfo* slot = P().EntrustArr.at(1).get();
    entrust(1, "cfgId: 3 npcIndex: 2");
    EXPECT_EQ(P().EntrustArr.at(1).get(), slot);
    // The slot object is kept, but its table row is looked up again for the new cfgId.
    EXPECT_EQ(slot->cfg->entrust(), 3);
    log.Clear();
    // A slot of 0, which is what a caller forgetting the + 1 would pass, must be refused without
    // adding an entry.
    entrust(0, "cfgId: 1");
    EXPECT_TRUE(log.Has(LogLevel::Error, "PlayerData:UpdateEntrustData slot out of range: 0"));
    EXPECT_EQ(P().EntrustArr.size(), 1u);
}

}  // namespace
}  // namespace layer::playertest
