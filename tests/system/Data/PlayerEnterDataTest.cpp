// The enter data: the parts in their order, the events of the first entry,
// and what a later enter data rebuilds and what it merges.
#include <gtest/gtest.h>

#include "client/login.pb.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using E = Enum::TriggerMgr;

// Whole enter replies go through ApplyEnterData, and the tests check the player's state and events
// after a first and a later reply. This shared reply fills most parts at once and links them: area
// 1 names elf 1, the pot and the alchemy choice name elf 2, and the alchemy choice also names
// formula 60001. Changing an id or level here shifts expectations in several tests. A second reply
// must follow kEnter on the same player, since what it keeps or drops is judged against that
// state.
const char* const kEnter = R"pb(
    ostrelan { level: 3 exp: 150 isCheckin: false checkinDays: 4 workshopDecorates { key: 1 value: 80001 } }
    items { itemsMap { key: 500 value { num: 1000 } } itemsMap { key: 10001 value { num: 5 } } }
    elfs {
      elfsMap { key: 1 value { cfgID: 70101 level: 2 holderType: 1 } }
      elfsMap { key: 2 value { cfgID: 70201 level: 3 holderType: 2 } }
    }
    tasks { tasksMap { key: 1 value { state: 2 } } tasksMap { key: 9 value { state: 1 } } }
    entrusts { entrustsList { cfgId: 1 deliveryItem { cfgId: 10001 num: 4 } } entrustsList { cfgId: 2 } }
    gathers { landInElementDay: 3 areaMap { key: 1 value { type: 1 cfgId: 101 elfsKey: 1 startTime: 5 overTime: 9 } } }
    achievements { achievementsMap { key: 1 value { state: 1 value: 2 } } }
    cultures {
      groovesMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 2 } } }
      potPutMap { key: 30101 value { curPutNum: 1 begainId: 30101 endId: 30103 } }
      plantUnlockMap { key: 20001 value { plantCfgId: 20001 unlock: true } }
      lastUnlockIdx: 1
    }
    mails { mails { key: 77 value { title: "hello" invalidTime: 1800000000 } } }
    alchemy { selectedElfKey: 2 selectedFormulaID: 60001 }
    formulas { formulasMap { key: 60001 value { proficiency: 100 } } }
)pb";

class PlayerEnterData : public PlayerFixture {};

// The same checks run twice, on the fresh player and again after Init. The reply in between fills
// the player first, so a field that Init forgets to reset would show up in the second run.
TEST_F(PlayerEnterData, MainBuildsThePlayerWithItsDefaultsAfterTheDefinitions) {
    ASSERT_NE(GameData::GameDefine, nullptr);
    ASSERT_NE(GameData::Player, nullptr);
    const auto defaults = [](const PlayerData& p) {
        EXPECT_EQ(p.Level, 1);
        EXPECT_EQ(p.GuideID, 0);
        EXPECT_FALSE(p.IsCheckin || p.DayElement || p.WorkshopDecorates || p.LastUnlockIdx);
        // These members are unset until data arrives, which is a different state from the empty
        // collections checked next.
        EXPECT_FALSE(p.HandBookDic || p.NpcTask || p.BuildingTask || p.PrayData || p.StudyData || p.HearsayData);
        EXPECT_TRUE(p.GoodsDic.empty() && p.ElfDic.empty() && p.GatherAreaDic.empty() && p.CultureGrooveTable.empty());
        EXPECT_TRUE(p.TaskDic.empty() && p.Mails.empty() && p.EntrustArr.empty() && p.Shops.empty());
    };
    defaults(P());
    P().ApplyEnterData(Parse<Veltara::G2C_GetEnterData>(kEnter));
    // The reply carries no token, so it is set by hand to give Init something to clear.
    P().Token = "secret";
    P().Init();
    defaults(P());
    EXPECT_TRUE(P().Token.empty());
}

TEST_F(PlayerEnterData, FillsEveryPartAndFiresTheFirstEntryEvents) {
    EventLog events;
    P().ApplyEnterData(Parse<Veltara::G2C_GetEnterData>(kEnter));

    // The two tasks come in the reply's map order: each fires its own events.
    std::vector<E> ids = events.Ids();
    // Four events come before the tasks, three from them and two from the alchemy choice. The
    // ASSERT also guards the read of ids[4] below, the first task event.
    ASSERT_EQ(ids.size(), 9u);
    // Task 1 is a main task and raises OnMainTaskChange and then OnTaskChange, while task 9 raises
    // OnTaskChange alone. The first event therefore tells which task came first. Unlike a change
    // block, the enter data doesn't sort its maps by key, so both orders are valid.
    const bool mainFirst = ids[4] == E::OnMainTaskChange;
    const std::vector<E> tasks = mainFirst ? std::vector<E>{E::OnMainTaskChange, E::OnTaskChange, E::OnTaskChange}
                                           : std::vector<E>{E::OnTaskChange, E::OnMainTaskChange, E::OnTaskChange};
    std::vector<E> expected{E::CheckinRefresh, E::RedDotRefresh, E::CharacterLevelChange, E::ItemGoldChange};
    expected.insert(expected.end(), tasks.begin(), tasks.end());
    // Not insert(end, {...}): GCC 12 at -O3 reports a false -Wstringop-overflow there.
    for (E e : {E::AlchemyElfChange, E::AlchemyFormulaChange}) expected.push_back(e);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(P().Level, 3);
    EXPECT_EQ(P().CheckinDays, 4);
    EXPECT_EQ(P().WorkshopDecorates->at(1), 80001);
    EXPECT_EQ(P().GetGoodsNum(500), 1000);
    EXPECT_EQ(P().DayElement, 3);
    EXPECT_EQ(P().EntrustArr.size(), 2u);
    // Key 1 finds the entrust with cfgId 1, the one that carries the delivery of 4; the entrust
    // with cfgId 2 has no delivery item.
    EXPECT_EQ(P().EntrustArr.at(1)->deliveryItem->num, 4);
    EXPECT_EQ(P().LastUnlockIdx, 1);
    EXPECT_EQ(P().Mails.at(77)->Title, "hello");
    // Areas and pots found the elves of the same enter data.
    EXPECT_EQ(P().GatherAreaDic.at(1)->ElfArr, (std::vector<ElfInfo*>{P().ElfDic.at(1).get()}));
    // The pot must point at the very record in ElfDic, so the elves have to be in place by the
    // time the pot looks up key 2.
    EXPECT_EQ(P().CultureGrooveTable.at(1).at(1)->CulturePot->Elf, P().ElfDic.at(2).get());
    // The tracked tasks are rebuilt at the end: main task 1 under NPC 1 in the workshop.
    EXPECT_EQ(P().NpcTask->at(1), (std::vector<TaskInfo*>{P().TaskDic.at(1).get()}));
    EXPECT_EQ(P().BuildingTask->at(80), (std::vector<TaskInfo*>{P().TaskDic.at(1).get()}));
}

// A new player already has level 1, so this reply changes nothing there, whereas level 3 in kEnter
// does raise the event. The check-in events fire even when isCheckin is true.
TEST_F(PlayerEnterData, LevelOneFiresNoLevelEvent) {
    EventLog events;
    P().ApplyEnterData(Parse<Veltara::G2C_GetEnterData>("ostrelan { level: 1 isCheckin: true }"));
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::CheckinRefresh, E::RedDotRefresh}));
}

// The second reply leaves out items, tasks, formulas and achievements, and names only some entries
// of the parts it does send. The empty mails and entrusts messages still count as present in
// protobuf, so they clear their collections.
TEST_F(PlayerEnterData, ALaterEnterDataRebuildsSomePartsAndMergesTheOthers) {
    P().ApplyEnterData(Parse<Veltara::G2C_GetEnterData>(kEnter));
    const ElfInfo* elf = P().ElfDic.at(1).get();
    P().ApplyEnterData(Parse<Veltara::G2C_GetEnterData>(R"pb(
        ostrelan { level: 3 }
        elfs { elfsMap { key: 1 value { cfgID: 70101 level: 5 } } }
        gathers { landInElementDay: 2 areaMap { key: 2 value { type: 2 cfgId: 201 } } }
        cultures { groovesMap { key: 2 value { cfgId: 2 unlock: true } } }
        mails {}
        entrusts {}
    )pb"));
    // Merged: what the second reply does not name stays, named records update in place.
    EXPECT_EQ(P().GetGoodsNum(10001), 5);
    // The address must be unchanged, because areas and pots refer to elves by pointer. Level 5
    // then shows that the new values were written into that same object.
    EXPECT_EQ(P().ElfDic.at(1).get(), elf);
    EXPECT_EQ(elf->Level, 5);
    EXPECT_TRUE(P().ElfDic.contains(2));
    EXPECT_TRUE(P().TaskDic.contains(9));
    EXPECT_TRUE(P().FormulaDic.contains(60001));
    EXPECT_TRUE(P().AchievementDic.contains(1));
    EXPECT_TRUE(P().CultureGrooveTable.at(1).contains(1));
    // One message can follow both rules: the culture slots merge, so slot 2 joins slot 1, while
    // the pot counts, plant unlocks and last unlock index of the same message start afresh.
    EXPECT_TRUE(P().CultureGrooveTable.at(1).contains(2));
    // Rebuilt: only what the second reply holds.
    EXPECT_EQ(P().DayElement, 2);
    EXPECT_FALSE(P().GatherAreaDic.contains(1));
    EXPECT_TRUE(P().GatherAreaDic.contains(2));
    EXPECT_TRUE(P().Mails.empty());
    EXPECT_TRUE(P().EntrustArr.empty());
    EXPECT_TRUE(P().PotPutDic.empty());
    EXPECT_TRUE(P().PlantUnlockMap.empty());
    // The second culture message gives no index, so the earlier 1 is replaced by 0 rather than
    // kept.
    EXPECT_EQ(P().LastUnlockIdx, 0);
}

}  // namespace
}  // namespace layer::playertest
