// Cultivation records: slots by page and position, pots with their elves and
// crop queues, crop time states, placement ranges and growth steps.
#include <gtest/gtest.h>

#include "system/ClientDataStruct/CulturePlantInfo.h"
#include "system/PlayerTestSupport.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;

// Feeds server entries in text form into the player state and reads the slot, pot and crop records
// back by page and position. Crop times are offsets from now, read once from the server clock when
// the test starts, so each case sits a known number of seconds from the present. Two elves stand
// ready for pots to name as their elfKey. Repeated entries for one place update the same records,
// which lets a test hold a reference to a slot or pot across several changes.
class CultivationRecords : public PlayerFixture {
protected:
    // A slot entry at a place, its pot of pot row 30101 tended by an elf, with crops.
    void Slot(int place, const std::string& potText) {
        // The map key stays 1 for every place: the slot is found from cfgId, not from the key. The
        // entry is always unlocked, so a locked slot has to be written out by hand.
        Change("cultureChange { grooveChangeMap { key: 1 value { cfgId: " + std::to_string(place) +
               " unlock: true " + potText + " } } }");
    }
    CultureGrooveInfo& At(int page, int position) { return *P().CultureGrooveTable.at(page).at(position); }
    // Each call yields one element of the repeated corps field, so joining several calls gives a
    // queue in the order written.
    static std::string Crop(int pos, std::int64_t start, std::int64_t over) {
        return "corps { cfgId: 20001 posIdxInPot: " + std::to_string(pos) + " startTime: " + std::to_string(start) +
               " overTime: " + std::to_string(over) + " }";
    }
    std::int64_t now = 0;
    void SetUp() override {
        PlayerFixture::SetUp();
        now = TimeUtil::GetServerSecond();
        Change(R"pb(elfsChange {
            addUpdata { key: 1 value { cfgID: 70101 holderType: 2 } }
            addUpdata { key: 2 value { cfgID: 70201 holderType: 2 } }
        })pb");
    }
};

// The expected values fit page (place - 1) / 6 + 1 and position (place - 1) % 6 + 1, both counted
// from 1. Place 12 gives 11 / 6 + 1 = 2 and 11 % 6 + 1 = 6.
TEST_F(CultivationRecords, PlacesLieOnPagesOfSix) {
    for (auto [place, page, position] : {std::tuple{1, 1, 1}, std::tuple{6, 1, 6}, std::tuple{7, 2, 1}, std::tuple{12, 2, 6}}) {
        Slot(place, "");
        const CultureGrooveInfo& slot = At(page, position);
        EXPECT_EQ(slot.TabIdx, page) << place;
        EXPECT_EQ(slot.PosIdx, position) << place;
        EXPECT_EQ(slot.Cfg->place(), place);
    }
}

TEST_F(CultivationRecords, EntryOfPlaceZeroChangesNothing) {
    Slot(3, "pot { cfgId: 30101 elfKey: 1 }");
    CultureGrooveInfo& slot = At(1, 3);
    const CulturePot* pot = slot.CulturePot.get();
    // cfgId is left out and so reads as 0. Were the entry applied, it would lock the slot and drop
    // its pot, which is what the three checks below look at.
    const auto placeZero = Parse<Veltara::CultureGrooveData>("unlock: false");
    slot.UpdateData(&placeZero);
    EXPECT_TRUE(slot.Unlock);
    EXPECT_EQ(slot.CulturePot.get(), pot);
    EXPECT_EQ(slot.Cfg->place(), 3);
    // The player state makes no slot for such an entry either.
    Change(R"pb(cultureChange { grooveChangeMap { key: 1 value { unlock: true } } })pb");
    EXPECT_FALSE(P().CultureGrooveTable.contains(0));
}

TEST_F(CultivationRecords, HarvestNeedsAnOpenSlotWithARipeCrop) {
    Slot(1, "pot { cfgId: 30101 " + Crop(1, now - 20, now - 10) + " }");
    EXPECT_TRUE(At(1, 1).CanHarvest());
    // The same ripe crop as before with only the lock changed, so the different answer can come
    // from nothing else.
    Change("cultureChange { grooveChangeMap { key: 1 value { cfgId: 1 unlock: false pot { cfgId: 30101 " +
           Crop(1, now - 20, now - 10) + " } } } }");
    EXPECT_FALSE(At(1, 1).CanHarvest());
    Slot(2, "");
    EXPECT_FALSE(At(1, 2).CanHarvest());
}

TEST_F(CultivationRecords, CropTimeStates) {
    struct Case {
        std::int64_t start, over;
        bool frozen, mature, growing, speededUp, converted;
    };
    // Both ends of the growing time count: a crop ending exactly now is growing and mature at
    // once. An end of -1 means frozen and is not taken for a time long past. With an end of 0 the
    // start decides: -3 is speeded up, 0 is converted, and both are mature without growing.
    for (const Case& c : {Case{now - 5, -1, true, false, false, false, false},
                          Case{now - 5, now, false, true, true, false, false},
                          Case{now + 1, now + 9, false, false, false, false, false},
                          Case{now - 9, now - 1, false, true, false, false, false},
                          Case{-3, 0, false, true, false, true, false},
                          Case{0, 0, false, true, false, false, true}}) {
        Slot(1, "pot { cfgId: 30101 " + Crop(1, c.start, c.over) + " }");
        const CulturePot::Production& crop = At(1, 1).CulturePot->Productions.at(0);
        EXPECT_EQ(crop.IsForzen(), c.frozen) << c.start - now << " " << c.over - now;
        EXPECT_EQ(crop.IsMature(), c.mature) << c.start - now << " " << c.over - now;
        EXPECT_EQ(crop.IsGrowing(), c.growing) << c.start - now << " " << c.over - now;
        EXPECT_EQ(crop.IsSpeededUp(), c.speededUp) << c.start - now << " " << c.over - now;
        EXPECT_EQ(crop.IsConvertedEffortVa(), c.converted) << c.start - now << " " << c.over - now;
    }
}

TEST_F(CultivationRecords, PotPositionsQueueAndItsElfsWork) {
    // Queue order and position differ on purpose: the ripe crop is first in the queue but stands
    // at position 2, the frozen one is second at position 1, and the third, not yet started,
    // shares position 2 with the first.
    Slot(1, "pot { cfgId: 30101 elfKey: 1 " + Crop(2, now - 9, now - 1) + Crop(1, now - 5, -1) + Crop(2, now + 5, now + 9) + " }");
    CulturePot& pot = *At(1, 1).CulturePot;
    EXPECT_EQ(pot.PlantPosArr, (std::vector<Tavu::Vector3>{{-0.3, 0.1, 0}, {0.3, 0.1, 0}}));
    ASSERT_TRUE(pot.GetPlantInfo(2));
    EXPECT_EQ(pot.GetPlantInfo(2)->index, 1u);  // the first in queue order
    EXPECT_FALSE(pot.GetPlantInfo(3));
    EXPECT_EQ(pot.MaturePlantArr().size(), 1u);
    // Ripe, frozen or not yet started: the elf is idle.
    EXPECT_EQ(P().ElfDic.at(1)->IsElfInWork(), false);

    // The pot reference taken above stays good, because the new entry refills the same pot record.
    Slot(1, "pot { cfgId: 30101 elfKey: 1 " + Crop(1, now - 5, -1) + Crop(2, now - 1, now + 1) + Crop(1, now, now + 9) + " }");
    // The frozen crop at the head is passed over. The second is reported, as now lies between now
    // - 1 and now + 1, although the third has started too.
    EXPECT_EQ(pot.GetCurGrowingPlantIdx(), 2u);
    EXPECT_EQ(P().ElfDic.at(1)->IsElfInWork(), true);
    log.Clear();
    // Elf 2 does not tend this pot, so the answer is empty rather than false; false is kept for
    // the pot's own elf being idle.
    EXPECT_FALSE(pot.IsElfInWork(*P().ElfDic.at(2)).has_value());
    EXPECT_TRUE(log.Has(LogLevel::Error, "elf is unmatch"));
}

TEST_F(CultivationRecords, SwappedPotsLeaveEachElfWithItsNewPot) {
    for (bool aFirst : {true, false}) {
        // Puts both pots back in their starting places, so the second round begins from the same
        // state as the first.
        Change(R"pb(cultureChange {
            grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 } } }
            grooveChangeMap { key: 2 value { cfgId: 2 unlock: true pot { cfgId: 30201 elfKey: 2 } } }
        })pb");
        CultureGrooveInfo& a = At(1, 1);
        CultureGrooveInfo& b = At(1, 2);
        const CulturePot* potA = a.CulturePot.get();
        const CulturePot* potB = b.CulturePot.get();
        const auto intoA = Parse<Veltara::CultureGrooveData>("cfgId: 1 unlock: true pot { cfgId: 30201 elfKey: 2 }");
        const auto intoB = Parse<Veltara::CultureGrooveData>("cfgId: 2 unlock: true pot { cfgId: 30101 elfKey: 1 }");
        // Called slot by slot to fix the order, which the map in a change message does not
        // guarantee. After the first call both slots name the same elf for a moment. When the
        // second slot then lets go of that elf, it must not wipe out the registration the first
        // slot has just made.
        if (aFirst) {
            P().UpdateGrooveData(1, 1, intoA);
            P().UpdateGrooveData(1, 2, intoB);
        } else {
            P().UpdateGrooveData(1, 2, intoB);
            P().UpdateGrooveData(1, 1, intoA);
        }
        // The slots keep their pot records; the data moved.
        EXPECT_EQ(a.CulturePot.get(), potA);
        EXPECT_EQ(P().ElfDic.at(1)->ElfInWorkMessage->holder, potB) << aFirst;
        EXPECT_EQ(P().ElfDic.at(2)->ElfInWorkMessage->holder, potA) << aFirst;
    }
}

// The registration stores the pot's address, so one that outlived the pot would have the elf ask
// an object that is gone.
TEST_F(CultivationRecords, ADroppedPotTakesItsRegistrationWithIt) {
    Slot(1, "pot { cfgId: 30101 elfKey: 1 }");
    ASSERT_TRUE(P().ElfDic.at(1)->ElfInWorkMessage);
    Slot(1, "");
    EXPECT_EQ(At(1, 1).CulturePot, nullptr);
    EXPECT_FALSE(P().ElfDic.at(1)->ElfInWorkMessage);
}

TEST_F(CultivationRecords, PlacementQuotaCountsTheLeadingConditionsMet) {
    // Pot 30101: tasks 0, 0, 2 with levels 1, 3 (and none for the third).
    CulturePotPutInfo range(1, 30101, 30103);
    // MaxPutNum is a stored count, so it is refreshed again after each change to the player. It
    // goes 1, 2, 3 as level 3 meets the second condition and task 2 in state 3 meets the third.
    range.MaxNumRefresh();
    EXPECT_EQ(range.MaxPutNum, 1);
    Change(R"pb(ostrelanChange { level: 3 })pb");
    range.MaxNumRefresh();
    EXPECT_EQ(range.MaxPutNum, 2);
    Change(R"pb(tasksChange { addUpdata { key: 2 value { state: 3 } } })pb");
    range.MaxNumRefresh();
    EXPECT_EQ(range.MaxPutNum, 3);
    // The 1 is the number given to the constructor, the 3 is the refreshed quota.
    EXPECT_EQ(range.NumString(), "1/3");
    // Both ends of the id range belong to it: 30101 and 30103 are inside, 30104 is not.
    EXPECT_TRUE(range.Contain(30101) && range.Contain(30103) && !range.Contain(30104));

    // Pot 30401 needs task 4 first: nothing later counts while it is open.
    CulturePotPutInfo locked(0, 30401, 30402);
    locked.MaxNumRefresh();
    EXPECT_EQ(locked.MaxPutNum, 0);

    CulturePotPutInfo unknown(0, 39999, 39999);
    log.Clear();
    unknown.MaxNumRefresh();
    EXPECT_TRUE(log.Has(LogLevel::Error, "potCfg is not find. id:  39999"));
}

TEST_F(CultivationRecords, GrowthStepsOnlyMoveForward) {
    CulturePlantInfo plant(*_cfg.get_plant(20001), nullptr);
    EXPECT_EQ(plant.itemCfg->id(), 20001);
    EXPECT_EQ(plant.Step, Enum::CulturePlantInfo::Step::Seeding);
    // -2 stands for the step the plant is already in, -1 for an earlier one.
    EXPECT_EQ(plant.CanSwitchStep(Enum::CulturePlantInfo::Step::Seeding), -2);
    // Goes straight from Seeding to Maturity; Growth may be skipped, but not returned to.
    plant.SwitchStep(Enum::CulturePlantInfo::Step::Maturity);
    EXPECT_EQ(plant.CanSwitchStep(Enum::CulturePlantInfo::Step::Growth), -1);
    plant.SwitchStep(Enum::CulturePlantInfo::Step::Growth);
    EXPECT_EQ(plant.Step, Enum::CulturePlantInfo::Step::Maturity);
    EXPECT_EQ(plant.GetReqTime(), 600);
}

}  // namespace
}  // namespace layer::playertest
