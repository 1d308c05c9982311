// The change block: its order and events, the gains tally, deletions, and
// bad entries that must not stop the rest of the block.
#include <gtest/gtest.h>

#include "system/PlayerTestSupport.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::playertest {
namespace {

using E = Enum::TriggerMgr;
using Tavu::LogLevel;

// Each test feeds text-form change blocks to the player through Change and checks the player's
// collections, the captured events and the log. The blocks run on one fixture player, so a first
// block often sets up state that a second one alters. An EventLog or a log.Clear() placed between
// the two keeps the setup's output out of the expectations. Areas, pots and the tracked task lists
// hold bare pointers to records owned by ElfDic and TaskDic, so several tests compare addresses to
// prove that those links are kept or cut in time.
class PlayerChangeData : public PlayerFixture {};

// State is probed from inside the event callback, because a check after Change returns would see
// all parts applied and could not tell their order. The gold event must find no task, elf or
// formula yet, and the last task event must still find no elf. Together these pin the order items,
// tasks, elves.
TEST_F(PlayerChangeData, PartsApplyInOrderAndEachListenerSeesOnlyWhatIsApplied) {
    EventLog events;
    // Expectations inside the callback pass silently if their event never fires. Each flag records
    // that its branch ran, and they are checked together at the end.
    bool checkedGold = false, checkedMainTask = false, checkedLastTaskEvent = false;
    int taskEvents = 0;
    events.onEvent = [&](E id) {
        if (id == E::ItemGoldChange) {
            checkedGold = true;
            EXPECT_EQ(P().GetGoodsNum(500), 100);
            EXPECT_TRUE(P().TaskDic.empty());
            EXPECT_TRUE(P().ElfDic.empty());
            EXPECT_TRUE(P().FormulaDic.empty());
        }
        if (id == E::OnMainTaskChange) {
            checkedMainTask = true;
            // The tracked lists are rebuilt only after the task step's own events.
            EXPECT_FALSE(P().NpcTask->contains(1));
        }
        // A single main task raises OnTaskChange twice: once for the task itself and once when the
        // task step closes. The count goes up only for this event id, since && stops at the first
        // false operand, so the branch runs at the closing event, after the tracked lists were
        // rebuilt.
        if (id == E::OnTaskChange && ++taskEvents == 2) {
            checkedLastTaskEvent = true;
            // A failing ASSERT leaves only this callback, not the test, but that is enough to keep
            // the at(1).front() below from running on a missing key.
            ASSERT_TRUE(P().NpcTask->contains(1));
            EXPECT_EQ(P().NpcTask->at(1).front(), P().TaskDic.at(1).get());
            EXPECT_TRUE(P().ElfDic.empty());
        }
    };
    Change(R"pb(
        ostrelanChange { level: 2 exp: 5 isCheckin: false }
        itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 100 } } }
        tasksChange { addUpdata { key: 1 value { state: 2 } } }
        elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 1 } } }
        formulasChange { addUpdata { key: 60001 value { proficiency: 10 } } }
        alchemyChange { alchemy { selectedElfKey: 11 selectedFormulaID: 60001 } }
    )pb");

    EXPECT_EQ(events.Ids(), (std::vector<E>{E::CheckinRefresh, E::RedDotRefresh, E::CharacterLevelChange,
                                            E::ItemGoldChange, E::OnMainTaskChange, E::OnTaskChange, E::OnTaskChange,
                                            E::AlchemyElfChange, E::AlchemyFormulaChange}));
    EXPECT_EQ(events.events[1].args, (Values{Enum::FunctionType::FtCheckin}));
    EXPECT_TRUE(checkedGold && checkedMainTask && checkedLastTaskEvent);
    EXPECT_EQ(P().Level, 2);
    // The alchemy part names elf 11 and formula 60001, which arrive in the same block. Both
    // lookups must end at the records owned by the dictionaries, not at copies.
    EXPECT_EQ(P().AlchemyElf(), P().ElfDic.at(11).get());
    EXPECT_EQ(P().AlchemyFormula(), P().FormulaDic.at(60001).get());
}

// The first block sets the old values and passes no tally; the second is measured against them.
// Item 10001 goes from 3 to 8 and tallies 5, while 10002 falls from 8 to 2 and tallies nothing.
// Elf 1 awakens from 2 to 5, which adds 3 under 70102, the row it has just evolved to, not under
// 70101. Elves 2 and 3 share row 70201, so their counts add up to 2.
TEST_F(PlayerChangeData, GainsAreTalliedAsTheServerReportsThem) {
    Change(R"pb(
        itemsChange {
          itemsMap { key: 10001 value { num: 3 } }
          itemsMap { key: 10002 value { num: 8 } }
          itemsMap { key: 500 value { num: 50 } }
        }
        elfsChange { addUpdata { key: 1 value { cfgID: 70101 awakenValue: 2 } } }
    )pb");
    EventLog events;
    DropData tally;
    Change(R"pb(
        itemsChange {
          itemsMap { key: 10001 value { num: 8 } }
          itemsMap { key: 10002 value { num: 2 } }
          itemsMap { key: 10003 value { num: 4 } }
          itemsMap { key: 500 value { num: 0 } }
        }
        elfsChange {
          addUpdata { key: 1 value { cfgID: 70102 awakenValue: 5 } }
          addUpdata { key: 2 value { cfgID: 70201 } }
          addUpdata { key: 3 value { cfgID: 70201 } }
        }
        formulasChange {
          addUpdata { key: 60001 value { proficiency: 1 } }
          addUpdata { key: 69999 value { proficiency: 1 } }
        }
    )pb",
           &tally);

    // A rise counts the difference, a new item its count, a fall or a removal
    // nothing; a new elf 1 under its fairy row, an awakening rise under the row
    // after the update; a new formula 1, with or without a record.
    EXPECT_EQ(tally, (DropData{{10001, 5}, {10003, 4}, {70102, 3}, {70201, 2}, {60001, 1}, {69999, 1}}));
    // A count of 0 removes the record instead of keeping an empty one. Removing the 50 gold still
    // raises the gold event, the only event of this block.
    EXPECT_FALSE(P().GoodsDic.contains(500));
    EXPECT_EQ(P().GetGoodsNum(10002), 2);
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::ItemGoldChange}));
    // Formula 69999 counts in the tally although no record is made for it, so the tally can't be
    // used as a list of what the player now holds.
    EXPECT_FALSE(P().FormulaDic.contains(69999));

    // An evolution that keeps the awakening value tallies nothing; nor does a
    // block applied without a tally.
    DropData again;
    // The row changes from 70102 to 70103 while the awakening value stays at 5, a difference of 0.
    // The fresh tally must stay empty, without even a zero entry.
    Change(R"pb(elfsChange { addUpdata { key: 1 value { cfgID: 70103 awakenValue: 5 } } })pb", &again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(P().ElfDic.at(1)->Cfg->id(), 70103);
}

// Other structures keep bare pointers to these records, so an update must write into the existing
// object. Replacing it would leave those pointers dangling even though a lookup by key still gave
// the right values.
TEST_F(PlayerChangeData, RecordsAreUpdatedInPlace) {
    Change(R"pb(
        itemsChange { itemsMap { key: 10001 value { num: 3 } } }
        elfsChange { addUpdata { key: 7 value { cfgID: 70101 level: 1 } } }
        tasksChange { addUpdata { key: 9 value { state: 2 value: 1 } } }
    )pb");
    const GoodsInfo* item = P().GoodsDic.at(10001).get();
    const ElfInfo* elf = P().ElfDic.at(7).get();
    const TaskInfo* task = P().TaskDic.at(9).get();
    Change(R"pb(
        itemsChange { itemsMap { key: 10001 value { num: 9 } } }
        elfsChange { addUpdata { key: 7 value { cfgID: 70102 level: 4 } } }
        tasksChange { addUpdata { key: 9 value { state: 2 value: 3 } } }
    )pb");
    // The address is compared as well as the value: a replaced record would also show 9 when
    // looked up by key, so the value alone proves nothing about identity.
    EXPECT_EQ(P().GoodsDic.at(10001).get(), item);
    EXPECT_EQ(item->num, 9);
    EXPECT_EQ(P().ElfDic.at(7).get(), elf);
    EXPECT_EQ(elf->Level, 4);
    EXPECT_EQ(P().TaskDic.at(9).get(), task);
    EXPECT_EQ(task->value, 3);
    // The tracked list holds the same record.
    EXPECT_EQ(P().NpcTask->at(7).front(), task);
}

// Additions and deletions are separate message fields, so the order in which the text lists them
// has no effect; each part's own handling decides. The same key is put in both fields because the
// outcome then reveals which ran first.
TEST_F(PlayerChangeData, DeletionsAndAdditionsOfOneThingInOneBlock) {
    Change(R"pb(
        tasksChange { addUpdata { key: 7 value { state: 2 } } }
        mailsChange { mails { key: 5 value { title: "old" invalidTime: 1800000000 } } }
    )pb");
    DropData tally;
    Change(R"pb(
        tasksChange { del: 7 addUpdata { key: 7 value { state: 1 } } }
        elfsChange { addUpdata { key: 4 value { cfgID: 70301 } } del: 4 }
        mailsChange { mails { key: 5 value { title: "new" } } deletes: 5 }
    )pb",
           &tally);
    // Tasks: deletions first; elves: additions first; mail: deletions last.
    ASSERT_TRUE(P().TaskDic.contains(7));
    // Old task 7 in state 2 is deleted and then made anew in state 1. Run the other way round, the
    // deletion would take the new task too and the key would be missing.
    EXPECT_EQ(P().TaskDic.at(7)->state, Enum::TaskState::TsUnaccepted);
    EXPECT_FALSE(P().ElfDic.contains(4));
    // Elf 4 is gone by the end of the block, yet its gain stays in the tally: the addition counted
    // 1 under row 70301 and the deletion takes nothing back.
    EXPECT_EQ(tally, (DropData{{70301, 1}}));
    EXPECT_FALSE(P().Mails.contains(5));
}

// Each part mixes entries that can't be applied with ones that can. A fault must cost only its own
// entry: item 10002 still arrives after three bad items, and the later parts still run after the
// failed task deletion.
TEST_F(PlayerChangeData, BadEntriesAreLoggedAndTheRestOfTheBlockApplies) {
    Change(R"pb(tasksChange { addUpdata { key: 3 value { state: 2 } } })pb");
    EventLog events;
    log.Clear();
    Change(R"pb(
        itemsChange {
          itemsMap { key: 999999 value { num: 4 } }
          itemsMap { key: 777 value { num: 0 } }
          itemsMap { key: 10001 value { num: -5 } }
          itemsMap { key: 10002 value { num: 6 } }
        }
        tasksChange { del: 88 addUpdata { key: 99999 value { state: 2 } } }
        elfsChange { addUpdata { key: 1 value { cfgID: 79999 } } del: 12345 }
        gathersChange { unlockAreaMap { key: 1 value { type: 1 cfgId: 98765 elfsKey: [ 1, 4242 ] } } }
        cultureChange {
          grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 39999 elfKey: 5151 corps { cfgId: 29999 } } } }
        }
        mailsChange { deletes: 31337 }
        alchemyChange { alchemy { selectedFormulaID: 60002 } }
    )pb");

    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.item not exist 999999"));
    // A count of 0 or below is handled as a removal, so 0 for item 777 and -5 for item 10001 take
    // the same path. The player owns neither, which gives a warning rather than an error and
    // stores no negative count.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "PlayerData:DelItem cfgId:777not exist"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "PlayerData:DelItem cfgId:10001not exist"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "PlayerData:DelTask cfgId:88not exist"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "nil _cfg.get_task 99999"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "GatherAreaInfo: the player has no elf of key 4242"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CulturePot: the player has no elf of key 5151"));

    EXPECT_FALSE(P().GoodsDic.contains(999999));
    EXPECT_EQ(P().GetGoodsNum(10002), 6);
    EXPECT_TRUE(P().TaskDic.contains(3));
    EXPECT_FALSE(P().TaskDic.contains(99999));
    // An elf without a fairy row is still the player's.
    ASSERT_TRUE(P().ElfDic.contains(1));
    EXPECT_EQ(P().ElfDic.at(1)->Cfg, nullptr);
    const GatherAreaInfo& area = *P().GatherAreaDic.at(1);
    // The area record is made although no row matches 98765, but it counts as locked. Of its elf
    // keys 1 and 4242 only the first resolves, and the unknown one is dropped instead of leaving a
    // null pointer in ElfArr.
    EXPECT_FALSE(area.IsUnLock());
    EXPECT_EQ(area.ElfArr, (std::vector<ElfInfo*>{P().ElfDic.at(1).get()}));
    const CultureGrooveInfo& slot = *P().CultureGrooveTable.at(1).at(1);
    ASSERT_NE(slot.CulturePot, nullptr);
    // The pot exists with both links null, so code that reads a pot has to test Cfg and Elf before
    // using them.
    EXPECT_EQ(slot.CulturePot->Cfg, nullptr);
    EXPECT_EQ(slot.CulturePot->Elf, nullptr);
    EXPECT_TRUE(slot.CulturePot->PlantPosArr.empty());
    // The chosen id is stored and its event fires even though the player has no formula 60002.
    EXPECT_EQ(P().AlchemyFormulaID, 60002);
    // Only the event of the one task that was made, and those of the task step and the alchemy choice.
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::OnTaskChange, E::AlchemyFormulaChange}));
}

// Every map of the block is walked by key, whatever order the server wrote it
// in, so its events and records come in the same order in every run.
TEST_F(PlayerChangeData, EveryMapIsAppliedInKeyOrder) {
    EventLog events;
    log.Clear();
    Change(R"pb(
        itemsChange {
          itemsMap { key: 511 value { num: 1 } }
          itemsMap { key: 9013 value { num: 0 } }
          itemsMap { key: 500 value { num: 1 } }
          itemsMap { key: 510 value { num: 1 } }
          itemsMap { key: 9011 value { num: 0 } }
          itemsMap { key: 501 value { num: 1 } }
          itemsMap { key: 9012 value { num: 0 } }
        }
        tasksChange {
          addUpdata { key: 9023 value { state: 2 } }
          addUpdata { key: 9021 value { state: 2 } }
          addUpdata { key: 9022 value { state: 2 } }
        }
        gathersChange {
          unlockAreaMap { key: 3 value { type: 3 elfsKey: 33 } }
          unlockAreaMap { key: 1 value { type: 1 elfsKey: 31 } }
          elfChangeAreaMap { key: 4 value { type: 4 elfsKey: 34 } }
          elfChangeAreaMap { key: 2 value { type: 2 elfsKey: 32 } }
        }
        cultureChange {
          grooveChangeMap { key: 3 value { cfgId: 3 pot { cfgId: 30101 elfKey: 43 } } }
          grooveChangeMap { key: 1 value { cfgId: 1 pot { cfgId: 30101 elfKey: 41 } } }
          grooveChangeMap { key: 2 value { cfgId: 2 pot { cfgId: 30101 elfKey: 42 } } }
        }
        achievementsChange {
          achievementsMap { key: 9052 value { state: 1 } }
          achievementsMap { key: 9051 value { state: 1 } }
        }
        formulasChange {
          addUpdata { key: 9062 value {} }
          addUpdata { key: 9061 value {} }
        }
        mailsChange {
          mails { key: 3 value { cfgID: 9073 } }
          mails { key: 1 value { cfgID: 9071 } }
          mails { key: 2 value { cfgID: 9072 } }
        }
    )pb");

    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"PlayerData:DelItem cfgId:9011not exist", "PlayerData:DelItem cfgId:9012not exist",
                                        "PlayerData:DelItem cfgId:9013not exist"}));
    // The list also fixes the order of the parts: tasks, gathering areas, culture, achievements,
    // formulas, mails. Sorting holds within one map only, so areas 1 and 3 come before areas 2 and
    // 4.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "_cfg.task not exists 9021", "nil _cfg.get_task 9021", "_cfg.task not exists 9022",
                  "nil _cfg.get_task 9022", "_cfg.task not exists 9023", "nil _cfg.get_task 9023",
                  // The unlocked areas, then those whose team changed.
                  "GatherAreaInfo: the player has no elf of key 31", "GatherAreaInfo: the player has no elf of key 33",
                  "GatherAreaInfo: the player has no elf of key 32", "GatherAreaInfo: the player has no elf of key 34",
                  "CulturePot: the player has no elf of key 41", "CulturePot: the player has no elf of key 42",
                  "CulturePot: the player has no elf of key 43", "_cfg.achievement not exists 9051",
                  "nil _cfg.get_achievement 9051", "_cfg.achievement not exists 9052", "nil _cfg.get_achievement 9052",
                  "_cfg.formula not exists 9061", "_cfg.formula not exists 9062", "_cfg.mail not exists 9071",
                  "_cfg.mail not exists 9072", "_cfg.mail not exists 9073"}));
    // The currencies' events by item id.
    EXPECT_EQ(events.Ids(), (std::vector<E>{E::ItemGoldChange, E::ItemCrystalChange, E::ItemGoldenKeyChange,
                                            E::ItemRainbowKeyChange, E::OnTaskChange}));
}

TEST_F(PlayerChangeData, TimestampOnlyBlockMovesTheClockAndFiresNothing) {
    EventLog events;
    const std::int64_t before = TimeUtil::GetServerSecond();
    // The field is in milliseconds and the clock is read in seconds, hence the factor of 1000.
    Change("serverTimestamp: " + std::to_string((before + 60) * 1000));
    EXPECT_EQ(TimeUtil::GetServerSecond(), before + 60);
    // Zero means that no time was sent. Taken literally it would throw the clock back, so the 60
    // second shift must survive it.
    Change("serverTimestamp: 0");
    EXPECT_EQ(TimeUtil::GetServerSecond(), before + 60);
    EXPECT_TRUE(events.events.empty());
    // A null block is accepted and does nothing.
    P().ChangeData(nullptr);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(PlayerChangeData, BlockBeforeTheEnterDataAppliesToEmptyCollections) {
    EventLog events;
    Change(R"pb(
        gathersChange { elfChangeAreaMap { key: 2 value { type: 2 cfgId: 201 } } }
        cultureChange {
          plantlockChangeMap { key: 1 value { plantCfgId: 20001 unlock: true } }
          grooveChangeMap { key: 7 value { cfgId: 7 } }
        }
        handbooksChange { unlockItems: 80001 }
        mailsChange { mails { key: 3 value { cfgID: 1 } } }
    )pb");
    EXPECT_TRUE(P().GatherAreaDic.at(2)->IsUnLock());
    // The unlock is stored under the entry's plantCfgId, 20001, not under the map key 1.
    EXPECT_TRUE(P().PlantUnlockMap.at(20001));
    // The table is indexed by two numbers taken from the slot's row, so cfgId 7 lands at (2, 1)
    // and not under its own id.
    EXPECT_EQ(P().CultureGrooveTable.at(2).at(1)->Cfg->place(), 7);
    EXPECT_TRUE(P().Mails.contains(3));
    // The handbook part waits for the enter data.
    EXPECT_FALSE(P().HandBookDic.has_value());
    EXPECT_TRUE(events.events.empty());
}

// Elf 2 is held by both the area and the pot, so one deletion has to clear two kinds of holder:
// the area drops the pointer from its list, while the pot sets its own to null.
TEST_F(PlayerChangeData, ARemovedElfLeavesNoHolderPointingAtIt) {
    Change(R"pb(
        elfsChange {
          addUpdata { key: 1 value { cfgID: 70101 holderType: 1 } }
          addUpdata { key: 2 value { cfgID: 70201 holderType: 2 } }
        }
        gathersChange { unlockAreaMap { key: 1 value { type: 1 cfgId: 101 elfsKey: [ 1, 2 ] startTime: 10 } } }
        cultureChange { grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 2 } } } }
    )pb");
    GatherAreaInfo& area = *P().GatherAreaDic.at(1);
    CulturePot& pot = *P().CultureGrooveTable.at(1).at(1)->CulturePot;
    ASSERT_EQ(pot.Elf, P().ElfDic.at(2).get());

    Change(R"pb(elfsChange { del: 2 })pb");
    EXPECT_EQ(area.ElfArr, (std::vector<ElfInfo*>{P().ElfDic.at(1).get()}));
    EXPECT_EQ(pot.Elf, nullptr);
    // The areas rebuilt by a later enter data leave elf 1 unregistered.
    EXPECT_TRUE(P().ElfDic.at(1)->IsElfInWork().value_or(false));
    const auto gathers = Parse<Veltara::GatherClientData>("landInElementDay: 1");
    // This rebuild destroys the areas, so the area reference taken above must not be used after
    // it. Elf 1 then reports no value at all, which differs from false.
    P().UpdateGatherInfo(&gathers);
    EXPECT_TRUE(P().GatherAreaDic.empty());
    EXPECT_FALSE(P().ElfDic.at(1)->IsElfInWork().has_value());
}

TEST_F(PlayerChangeData, ARemovedTaskIsOutOfTheTrackedListsBeforeItsEvent) {
    Change(R"pb(tasksChange { addUpdata { key: 1 value { state: 2 } } addUpdata { key: 2 value { state: 2 } } })pb");
    ASSERT_EQ(P().NpcTask->at(1).size(), 2u);
    EventLog events;
    // The lists are inspected at each task event, when listeners would read them. A pointer left
    // to a removed task would fail the lookup by its id, or already be dangling. With two
    // deletions, the first event can also catch a list that is only partly cleaned.
    events.onEvent = [&](E id) {
        if (id != E::OnTaskChange) return;
        for (const auto* tracked : {&*P().NpcTask, &*P().BuildingTask})
            for (const auto& [key, tasks] : *tracked)
                for (const TaskInfo* task : tasks) EXPECT_EQ(P().TaskDic.at(task->cfg->id()).get(), task);
    };
    Change(R"pb(tasksChange { del: [ 1, 2 ] })pb");
    // One event for each of the two deletions and one at the close of the task step.
    EXPECT_EQ(events.Count(E::OnTaskChange), 3);
    EXPECT_FALSE(P().NpcTask->contains(1));
    EXPECT_FALSE(P().BuildingTask->contains(80));
}

}  // namespace
}  // namespace layer::playertest
