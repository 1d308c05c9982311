/*
 * Loads small hand-written config tables, builds a GameDefineData from them and checks the values,
 * lists and indexes it derives, along with the error records for rows it cannot use. Tables and
 * the elf source have to be in place before Init, which reads them then; the check-in and prayer
 * selections are made later, on request, from the month of the server time. A table that a test
 * does not replace keeps its sample rows. Much of the state is static, from the elf source to the
 * clock and the time zone, so TearDown puts it back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/book.pb.h"
#include "cfg_msg/building.pb.h"
#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/checkin.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/pray.pb.h"
#include "cfg_msg/story.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "host/DefaultSceneObjectInfo.h"
#include "support/LogCapture.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"

namespace layer {
namespace {

using Tavu::LogLevel;

// The chain walk the game-rule table hands over, with a guard against loops.
std::int64_t FollowChain(std::int64_t id, std::int64_t evoId) {
    // Keeps the id of the last row found, so a chain that names a missing row ends at the form
    // before it. An elf without a next form (evoId 0) is its own final form and skips the loop:
    // 70301 stays 70301, while 70101 ends at 70103.
    for (int steps = 0; evoId != 0 && steps < 100; ++steps) {
        const auto* row = _cfg.get_fairy(evoId);
        if (!row) break;
        id = row->id();
        evoId = row->evo_id();
    }
    return id;
}

// The columns of one game row. A valueInt of 0 means that the text is the value.
struct GameRow {
    std::string name;
    int valueInt = 0;
    std::string valueString;
};

// Server time at a UTC instant, in seconds.
void SetServerTime(std::int64_t seconds) {
    // The reset drops the clock state of an earlier call, and the local clock is put at 0 before
    // the sync, so the server time follows from the argument alone. A test can therefore also jump
    // backwards.
    TimeUtil::Reset();
    TimeUtil::SetNowMilliSecond(0);
    TimeUtil::SyncServerTime(seconds * 1000);
}

class GameDefineDataTest : public ::testing::Test {
protected:
    // Needed before Init, which builds ElfKeys through this source and records an error when there
    // is none. That record would upset the test that expects an empty error log.
    void SetUp() override { GameDefineData::SetElfFinalIdSource(&FollowChain); }
    void TearDown() override {
        GameDefineData::SetElfFinalIdSource(nullptr);
        GameDefineData::ResetClass();
        GameData::Reset();
        TimeUtil::Reset();
        TimeZone::ResetLocal();
    }

    // Replaces the game table by these rows, orders 1, 2, ...
    static void LoadGame(const std::vector<GameRow>& rows) {
        // The orders count from 1 in the sequence of the rows, and the error records name them, so
        // moving a row in a test changes the expected messages.
        cfg_gen::game_list list;
        int order = 0;
        for (const GameRow& r : rows) {
            auto* row = list.add_datas();
            row->set_order(++order);
            row->set_name(r.name);
            row->set_value_int(r.valueInt);
            row->set_value_string(r.valueString);
        }
        list.set_count(order);
        // Leaves only this helper when it fails; the calling test goes on.
        ASSERT_TRUE(_cfg.game.LoadBytes(list.SerializeAsString(), "test"));
    }
    template <typename List>
    static void Load(auto& table, const List& list) {
        ASSERT_TRUE(table.LoadBytes(list.SerializeAsString(), "test"));
    }
    // Builds a new object from the tables as they are at this moment. Tables loaded afterwards do
    // not reach the lists of an object made earlier, so each test loads first and calls this next.
    std::unique_ptr<GameDefineData> Init() {
        auto d = std::make_unique<GameDefineData>();
        d->Init();
        return d;
    }

    // Declared before the log and therefore built first: what is recorded while the sample tables
    // load stays out of the captured messages.
    cfgtest::SampleData data;
    LogCapture log;
};

TEST_F(GameDefineDataTest, TunableIsTheIntegerUnlessItIsZeroThenTheText) {
    LoadGame({{"a", 5, "7"}, {"b", 0, "0.35"}, {"c", 0, ""}, {"timeVariable1", 0, "0.35"}, {"d", 3, ""}, {"d", 0, "x"}});
    auto d = Init();
    ASSERT_NE(d->Find("a"), nullptr);
    EXPECT_TRUE(d->Find("a")->IsInteger());
    // A non-zero integer wins even where a text is given: 5 beside "7" is 5, and read as text it
    // is "5".
    EXPECT_EQ(d->Integer("a"), 5);
    EXPECT_EQ(d->Text("a"), "5");
    EXPECT_FALSE(d->Find("b")->IsInteger());
    EXPECT_EQ(d->Text("b"), "0.35");
    EXPECT_EQ(d->Number("b"), 0.35);
    // A text is never handed out as an integer, although Number reads this one as 0.35. The empty
    // text of "c" is found as a value but yields no number.
    EXPECT_EQ(d->Integer("b"), std::nullopt);
    EXPECT_EQ(d->Text("c"), "");
    EXPECT_EQ(d->Number("c"), std::nullopt);
    EXPECT_EQ(d->timeVariable1, 0.35);
    // A later row of one name replaces the earlier one.
    EXPECT_EQ(d->Text("d"), "x");
    EXPECT_EQ(d->Find("absent"), nullptr);
    EXPECT_EQ(d->Number("absent"), std::nullopt);
}

TEST_F(GameDefineDataTest, ListsSplitOnTheirSeparators) {
    LoadGame({{"effortInterval", 0, "100|300|600"},
              {"alchemyLevel", 0, "2500|5000"},
              {"speedUpTime", 0, "501|5&502|30"},
              {"monthDesc", 0, "1||2"},
              {"levelFactor", 7, ""},
              {"alchemyStar1", 0, ""},
              {"alchemyStar2", 0, "|"},
              {"alchemyStar3", 0, "1|2|3"}});
    auto d = Init();
    // The zero in front is added by the code and is not in the table: three numbers in the row
    // give four entries.
    EXPECT_EQ(d->effortInterval, (std::vector<double>{0, 100, 300, 600}));
    // Besides the leading zero, the values are scaled from ten-thousandths: 2500 becomes 0.25 and
    // 5000 becomes 0.5.
    EXPECT_EQ(d->alchemyLevel, (std::vector<double>{0, 0.25, 0.5}));
    // Two levels of separators: "&" parts the entries and "|" the numbers within one, so
    // "501|5&502|30" gives two pairs.
    EXPECT_EQ(d->speedUpTime, (std::vector<std::vector<double>>{{501, 5}, {502, 30}}));
    // The empty piece between the two bars is dropped without becoming a 0, and in the same way a
    // lone "|" gives an empty list.
    EXPECT_EQ(d->monthDesc, (std::vector<double>{1, 2}));
    // An integer value is split as its decimal text.
    EXPECT_EQ(d->levelFactor, (std::vector<double>{7}));
    EXPECT_TRUE(d->alchemyStar1.empty());
    EXPECT_TRUE(d->alchemyStar2.empty());
    EXPECT_EQ(d->alchemyStar3, (std::vector<double>{1, 2, 3}));
    // Only the keys this table leaves out are reported.
    for (const std::string& m : log.Messages(LogLevel::Error)) EXPECT_EQ(m.rfind("_cfg.game: no row named ", 0), 0u) << m;
}

// The rows exist here and only their text is empty, so the leading zero is still added. Where the
// row itself is missing, the lists stay without it.
TEST_F(GameDefineDataTest, EmptyListTextsGiveEmptyListsAndTheirLeadingZero) {
    LoadGame({{"effortInterval", 0, ""}, {"alchemyLevel", 0, ""}, {"speedUpTime", 0, ""}});
    auto d = Init();
    EXPECT_EQ(d->effortInterval, (std::vector<double>{0}));
    EXPECT_EQ(d->alchemyLevel, (std::vector<double>{0}));
    EXPECT_TRUE(d->speedUpTime.empty());
}

TEST_F(GameDefineDataTest, MalformedPiecesAreLeftOutWithRecordsNamingTheRow) {
    LoadGame({{"effortInterval", 0, "100|x|600"},
              {"levelFactor", 0, "1|y"},
              {"timeVariable2", 0, "abc"},
              {"speedUpTime", 0, "501|5&z|30"},
              {"", 4, ""}});
    auto d = Init();
    // The bad piece is dropped and its neighbours move up; the list is not given up as a whole.
    // Two records follow, one from the number conversion and one that names the row.
    EXPECT_EQ(d->effortInterval, (std::vector<double>{0, 100, 600}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "string convert number failed! str: x; number: nil"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.game order 1 (effortInterval): value_string \"100|x|600\" holds a piece "
                                         "that is not a number; it is left out"));
    // The area cost's list leaves its bad piece out without any record.
    EXPECT_EQ(d->levelFactor, (std::vector<double>{1}));
    EXPECT_FALSE(log.Has(LogLevel::Error, "string convert number failed! str: y; number: nil"));
    EXPECT_FALSE(log.Has(LogLevel::Error, "_cfg.game order 2 (levelFactor): value_string \"1|y\" holds a piece that "
                                          "is not a number; it is left out"));
    EXPECT_EQ(d->timeVariable2, std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.game order 3 (timeVariable2): value_string \"abc\" is not a number"));
    // Dropping "z" shortens the second entry to {30} and leaves its place unfilled, so the number
    // that was second now stands first. Code that reads these entries by position must reckon with
    // short ones.
    EXPECT_EQ(d->speedUpTime, (std::vector<std::vector<double>>{{501, 5}, {30}}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "string convert number failed! str: z; number: nil"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.game order 5: column name is not set; the row is left out"));
    // The nameless row had the value 4, yet it cannot be found under the empty name.
    EXPECT_EQ(d->Find(""), nullptr);
}

TEST_F(GameDefineDataTest, MissingParsedKeysAreNamedAndStayEmpty) {
    // One row that has nothing to do with the parsed keys, so the table is loaded and still lacks
    // each of them.
    LoadGame({{"volumeControl", 10000, ""}});
    auto d = Init();
    for (const char* name : {"monthDesc", "effortInterval", "levelFactor", "alchemyLevel", "alchemyStar1",
                             "alchemyStar5", "speedUpTime"})
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("_cfg.game: no row named ") + name + "; its list stays empty"))
            << name;
    for (const char* name : {"timeVariable1", "timeVariable2", "timeVariable3"})
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("_cfg.game: no row named ") + name)) << name;
    // No leading zero here, unlike a row with an empty text. An empty list therefore means that
    // the row is missing.
    EXPECT_TRUE(d->effortInterval.empty());
    EXPECT_TRUE(d->alchemyLevel.empty());
    EXPECT_TRUE(d->speedUpTime.empty());
    EXPECT_EQ(d->timeVariable1, std::nullopt);
}

TEST_F(GameDefineDataTest, RefiningSelectedMaxIsTwoUnlessARowSetsIt) {
    LoadGame({});
    // Each Init makes a new object, so a value from an earlier table cannot carry over. The
    // default is also entered among the tunables, which is why Integer finds it without a row.
    EXPECT_EQ(Init()->RefiningSelectedMax, 2);
    EXPECT_EQ(Init()->Integer("RefiningSelectedMax"), 2);
    LoadGame({{"RefiningSelectedMax", 3, ""}});
    EXPECT_EQ(Init()->RefiningSelectedMax, 3);
    log.Clear();
    // The row exists but its text is not a count. The default stays in force and the error says
    // so, while a row that is simply absent falls back to the same 2.
    LoadGame({{"RefiningSelectedMax", 0, "many"}});
    EXPECT_EQ(Init()->RefiningSelectedMax, 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.game order 1 (RefiningSelectedMax): value_string \"many\" is not a count; 2 holds"));
}

TEST_F(GameDefineDataTest, ConstantsSortLabelsAndCanvasScale) {
    EXPECT_EQ(GameDefineData::CANVAS_PIXEL_PER_UNIT, std::nullopt);
    // Has to be set before Init, which takes the value over. It is put back to 100 right after, so
    // the 64 below can only be the copy taken during Init.
    DefaultSceneObjectInfo::ReferencePixelsPerUnit = 64;
    auto d = Init();
    DefaultSceneObjectInfo::ReferencePixelsPerUnit = 100;
    EXPECT_EQ(GameDefineData::CANVAS_PIXEL_PER_UNIT, 64);
    EXPECT_EQ(d->ElfsFilterOptions.items(), (std::vector<std::string>{"等级", "稀有度", "炼金", "培育", "探索", "运气"}));
    // The sort modes count from 1 and the labels from 0, hence the minus one. Reordering either
    // side breaks the pairing.
    EXPECT_EQ(d->ElfsFilterOptions[Enum::ElfController::SortMode::Gather - 1], "探索");
    EXPECT_EQ(GameDefineData::CamDefaultPos, LVector3(0, 0, -10));
    EXPECT_EQ(GameDefineData::NO_MAN_LAND, (Tavu::Vector3{-1000, -1000, -1000}));
    GameDefineData::ResetClass();
    EXPECT_EQ(GameDefineData::CANVAS_PIXEL_PER_UNIT, std::nullopt);
}

TEST_F(GameDefineDataTest, ElfKeysMapEveryElfToTheLastFormOfItsChain) {
    auto d = Init();
    // One entry for each fairy row, final forms included, so a lookup by a table id always finds
    // something.
    EXPECT_EQ(d->ElfKeys.size(), static_cast<std::size_t>(_cfg.count_of_fairy()));
    EXPECT_EQ(d->ElfKeys.at(70101), 70103);
    EXPECT_EQ(d->ElfKeys.at(70102), 70103);
    EXPECT_EQ(d->ElfKeys.at(70103), 70103);
    EXPECT_EQ(d->ElfKeys.at(70301), 70301);

    // Taken away before the next Init. The elves are then left out altogether instead of being
    // mapped to themselves, and one error records it.
    GameDefineData::SetElfFinalIdSource(nullptr);
    log.Clear();
    EXPECT_TRUE(Init()->ElfKeys.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "GameDefineData: VeltaraTool.GetElfFinalID is not available; ElfKeys stays empty"));
}

TEST_F(GameDefineDataTest, HandBookIndexesPagesByNumberAndKeepsTheFirstOfADuplicate) {
    cfg_gen::book_list book;
    // The rows go in with their sequence kept, which matters for the duplicate: of two rows with
    // the same page and number, the first stays.
    auto add = [&](int id, int type, int num) {
        auto* row = book.add_datas();
        row->set_book_id(id);
        row->set_type(type);
        row->set_num(num);
    };
    add(999, 5, 1);     // achievements are no page
    add(10001, 1, 1);
    add(10002, 1, 1);   // same page and number
    add(10003, 7, 1);   // no such page
    add(10099, 1, 2);   // no item row
    add(60001, 3, 1);
    add(70101, 4, 1);
    book.set_count(book.datas_size());
    Load(_cfg.book, book);
    auto d = Init();

    // The pages 1, 2, 3, 4 and 6 exist even when nothing falls on them, so a lookup of a known
    // page does not fail. Page 6 has no row here and a count of 0.
    EXPECT_EQ(d->HandBookCfg.size(), 5u);
    EXPECT_EQ(d->HandBookCfg.count(5), 0u);
    const HandBookPage& materials = d->HandBookCfg.at(1);
    // Of the three rows for page 1 only 10001 is left: 10002 repeats its number and 10099 has no
    // item behind it. A row that is left out does not count.
    EXPECT_EQ(materials.Count, 1);
    const HandBookEntry* herb = materials.Find(1);
    ASSERT_NE(herb, nullptr);
    EXPECT_EQ(herb->ID, 10001);
    EXPECT_EQ(herb->Type, 1);
    EXPECT_EQ(herb->Num, 1);
    EXPECT_EQ(herb->ItemCfg(), _cfg.get_item(10001));
    EXPECT_EQ(herb->Name, "Dew Herb");
    EXPECT_EQ(herb->Image, _cfg.get_item(10001)->icon());
    EXPECT_TRUE(log.Has(LogLevel::Error, "book_id:10002 type:1 num:1"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.book 10003 (type 7, num 1): column type is not a handbook page; the row is left out"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.item not exists 10099"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "_cfg.book 10099 (type 1, num 2): column book_id names no item row; the row is left out"));
    EXPECT_EQ(materials.Find(2), nullptr);

    const HandBookEntry* product = d->HandBookCfg.at(3).Find(1);
    ASSERT_NE(product, nullptr);
    // The page decides which table an entry points into: formulas for page 3, fairies for page 4,
    // items for page 1. An accessor for another table gives null, so callers have to go by the
    // type.
    EXPECT_EQ(product->FormulaCfg(), _cfg.get_formula(60001));
    EXPECT_EQ(product->ItemCfg(), nullptr);
    EXPECT_EQ(product->Image, _cfg.get_formula(60001)->icon());
    const HandBookEntry* elf = d->HandBookCfg.at(4).Find(1);
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(elf->FairyCfg(), _cfg.get_fairy(70101));
    // Elves take their picture from book_head, where items and formulas use their icon.
    EXPECT_EQ(elf->Image, _cfg.get_fairy(70101)->book_head());
    EXPECT_EQ(elf->Name, "Pip");
    EXPECT_EQ(d->HandBookCfg.at(6).Count, 0);
}

TEST_F(GameDefineDataTest, PlantPotPictureComesFromTheFirstPotOfEachLine) {
    cfg_gen::pot_list pots;
    // Pots keep the sequence in which they are added, and the result depends on it: each pot is
    // compared with the line of the one before.
    auto add = [&](int id, int subType, std::vector<int> seeds, std::string pic) {
        auto* row = pots.add_datas();
        row->set_pot_id(id);
        row->set_sub_type(subType);
        for (int s : seeds) row->add_can_plant(s);
        row->set_pic(pic);
    };
    add(1, 0, {20003}, "zero");  // the walk starts on line 0: not a new line
    add(2, 1, {20001}, "first");
    add(3, 1, {20002}, "inside");  // inside a run: not looked at
    add(4, 2, {20001, 20004}, "later");
    add(5, 1, {20005}, "again");  // line 1 again: a new run
    pots.set_count(pots.datas_size());
    Load(_cfg.pot, pots);
    auto d = Init();
    EXPECT_EQ(d->HandBookPlantPotImage,
              (std::map<std::int32_t, std::string>{{20001, "later"}, {20004, "later"}, {20005, "again"}}));
}

TEST_F(GameDefineDataTest, IndexesDerivedFromTheirTables) {
    cfg_gen::achievement_list achievements;
    // Achievements 2 and 4 both lead to 3, to show which one is kept. Number 3 ends the chain with
    // 0, and no entry for 0 may come of it.
    for (auto [id, next] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 0}, {4, 3}}) {
        auto* row = achievements.add_datas();
        row->set_id(id);
        row->set_next_achievement(next);
    }
    achievements.set_count(4);
    Load(_cfg.achievement, achievements);

    cfg_gen::building_list buildings;
    // NPC 2 stands in both buildings, and the 0 is an empty place between two used ones.
    for (auto [id, npcs] : std::vector<std::pair<int, std::vector<int>>>{{80, {1, 0, 2}}, {81, {2, 3}}}) {
        auto* row = buildings.add_datas();
        row->set_id(id);
        for (int n : npcs) row->add_npc(n);
    }
    buildings.set_count(2);
    Load(_cfg.building, buildings);

    cfg_gen::chapter_list chapters;
    // Task 2 belongs to both chapters; the later chapter takes it.
    for (auto [id, tasks] : std::vector<std::pair<int, std::vector<int>>>{{1, {1, 2}}, {2, {2, 5}}}) {
        auto* row = chapters.add_datas();
        row->set_id(id);
        for (int t : tasks) row->add_num(t);
    }
    chapters.set_count(2);
    Load(_cfg.chapter, chapters);

    cfg_gen::story_list stories;
    // Stories with the same sign are gathered in one list in table order, so the two with "a" end
    // up as 1 and 3 although another sign lies between them.
    for (auto [id, sign] : std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}, {3, "a"}}) {
        auto* row = stories.add_datas();
        row->set_story(id);
        row->set_sign(sign);
    }
    stories.set_count(3);
    Load(_cfg.story, stories);

    auto d = Init();
    // A later achievement naming the same successor wins.
    EXPECT_EQ(d->AchievementPreviousID, (std::map<std::int32_t, std::int32_t>{{2, 1}, {3, 4}}));
    // Empty places (0) are no NPCs; a later building wins.
    EXPECT_EQ(d->NpcBuildingID, (std::map<std::int32_t, std::int32_t>{{1, 80}, {2, 81}, {3, 81}}));
    ASSERT_EQ(d->MainTaskChapter.size(), 3u);
    EXPECT_EQ(d->MainTaskChapter.at(1), _cfg.get_chapter(1));
    EXPECT_EQ(d->MainTaskChapter.at(2), _cfg.get_chapter(2));
    EXPECT_EQ(d->MainTaskChapter.at(5), _cfg.get_chapter(2));
    ASSERT_EQ(d->SignStoryCfg.size(), 2u);
    EXPECT_EQ(d->SignStoryCfg.at("a"), (std::vector<const cfg_gen::story_row*>{_cfg.get_story(1), _cfg.get_story(3)}));
    EXPECT_EQ(d->SignStoryCfg.at("b"), (std::vector<const cfg_gen::story_row*>{_cfg.get_story(2)}));
}

TEST_F(GameDefineDataTest, CheckinRowsOfTheMonthFollowItsKindAndLength) {
    auto d = Init();
    SetServerTime(1707523200);  // 2024-02-10, a leap year
    const auto& feb = d->GetCheckinCfg();
    EXPECT_EQ(d->CheckinMonth, 2);
    // The day count comes from the calendar month, 29 for this leap February, and rows for later
    // days are left out. February takes the rows of type 0, March those of type 1.
    ASSERT_EQ(feb.size(), 29u);
    for (const auto& [day, row] : feb) {
        EXPECT_EQ(row->type(), 0) << day;
        EXPECT_EQ(row->day(), day);
    }
    EXPECT_EQ(feb.count(30), 0u);
    // Same month: the selection is not built again.
    EXPECT_EQ(&d->GetCheckinCfg(), &feb);

    SetServerTime(1709596800);  // 2024-03-05
    const auto& march = d->GetCheckinCfg();
    // A new month number makes the selection anew, here with 31 days and the other type.
    EXPECT_EQ(march.size(), 31u);
    EXPECT_EQ(march.at(31)->type(), 1);

    // The cache is keyed by the month number alone: February of the next year
    // (28 days) keeps the leap February's selection.
    SetServerTime(1707523200);
    EXPECT_EQ(d->GetCheckinCfg().size(), 29u);
    SetServerTime(1739145600);  // 2025-02-10
    EXPECT_EQ(d->GetCheckinCfg().size(), 29u);
}

TEST_F(GameDefineDataTest, MonthIsReadInTheDeviceZone) {
    auto d = Init();
    // Eight hours ahead it is 04:00 on 1 February. Read in UTC the month would be January with 31
    // rows, so the 29 shows that the local zone decides. TearDown puts the zone back.
    SetServerTime(1706731200);  // 2024-01-31 20:00 UTC, already February at UTC+8
    TimeZone::SetLocal(TimeZone::Fixed(8 * 3600));
    EXPECT_EQ(d->GetCheckinCfg().size(), 29u);
    EXPECT_EQ(d->CheckinMonth, 2);
}

TEST_F(GameDefineDataTest, PrayerStagesOfTheMonthInTableOrder) {
    cfg_gen::pray_list pray;
    // The first day decides whether a stage fits into the month: 29 is still inside a February of
    // 29 days and 30 is not. Row 5 begins before row 3 but comes after it in the table, and the
    // result keeps that sequence.
    for (auto [id, type, begin] : std::vector<std::tuple<int, int, int>>{{1, 0, 1}, {2, 1, 1}, {3, 0, 29}, {4, 0, 30}, {5, 0, 8}}) {
        auto* row = pray.add_datas();
        row->set_prayid(id);
        row->set_type(type);
        row->set_day_begin(begin);
    }
    pray.set_count(5);
    Load(_cfg.pray, pray);
    auto d = Init();
    // Init does not make the selection; the month stays unset until the first GetPrayCfg.
    EXPECT_EQ(d->PrayMonth, std::nullopt);
    SetServerTime(1707523200);  // February 2024: 29 days, even
    EXPECT_EQ(d->GetPrayCfg(),
              (std::vector<const cfg_gen::pray_row*>{_cfg.get_pray(1), _cfg.get_pray(3), _cfg.get_pray(5)}));
    EXPECT_EQ(d->PrayMonth, 2);
    SetServerTime(1709596800);  // March
    // March takes type 1, which leaves row 2 alone. The type is matched first, whatever the day.
    EXPECT_EQ(d->GetPrayCfg(), (std::vector<const cfg_gen::pray_row*>{_cfg.get_pray(2)}));
}

TEST_F(GameDefineDataTest, SpecialityStrNamesTheFourLands) {
    const std::vector<std::pair<int, std::string>> cases{{0, ""}, {1, "草原"}, {2, "山地"}, {3, "湖泊"}, {4, "火山"}, {5, ""}, {-1, ""}};
    // Any number outside 1 to 4 gives an empty text, negative ones included, so callers need no
    // range check of their own.
    for (const auto& [sort, text] : cases) EXPECT_EQ(GameDefineData::SpecialityStr(sort), text) << sort;
}

TEST_F(GameDefineDataTest, SampleDataBuildsEveryDefinitionWithoutAnError) {
    GameData::Init();
    ASSERT_NE(GameData::GameDefine, nullptr);
    const GameDefineData& d = *GameData::GameDefine;
    // The message after << is evaluated only when the check fails. There is then at least one
    // record, so front() is never called on an empty list.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error).front();
    EXPECT_EQ(d.monthDesc.size(), 12u);
    EXPECT_EQ(d.effortInterval, (std::vector<double>{0, 100, 300, 600}));
    EXPECT_EQ(d.timeVariable1, 1);
    EXPECT_EQ(d.timeVariable2, 0.5);
    EXPECT_EQ(d.timeVariable3, 0.001);
    for (const auto* star : {&d.alchemyStar1, &d.alchemyStar2, &d.alchemyStar3, &d.alchemyStar4, &d.alchemyStar5})
        EXPECT_EQ(star->size(), 4u);
    EXPECT_EQ(d.speedUpTime.size(), 3u);
    // Each sample entry must be a full pair, since a piece that is not a number would shorten its
    // entry.
    for (const auto& entry : d.speedUpTime) EXPECT_EQ(entry.size(), 2u);
    EXPECT_EQ(d.Integer("volumeControl"), 8000);
    EXPECT_EQ(d.Integer("placePerPage"), 6);
    EXPECT_EQ(d.Text("groceryDialog"), "4|400201");
    EXPECT_TRUE(d.Text("activity1Use").has_value());
    // Every handbook row but the achievements has its entry.
    int entries = 0;
    for (const auto& [type, page] : d.HandBookCfg) entries += page.Count;
    int bookRows = 0;
    // Adds 1 for each row that is not an achievement (type 5). Duplicates and rows without a
    // config row would be missing from the pages, so equal sums show that none was dropped.
    for (const auto& row : _cfg.book) bookRows += row.type() != 5;
    EXPECT_EQ(entries, bookRows);
    // Each seed in the plant table needs a pot that opens a run and can hold it; a seed found only
    // inside a run would fail here.
    for (const auto& plant : _cfg.plant) EXPECT_TRUE(d.HandBookPlantPotImage.count(plant.seed_id())) << plant.seed_id();
    EXPECT_FALSE(d.NpcBuildingID.empty());
    EXPECT_FALSE(d.MainTaskChapter.empty());
    EXPECT_FALSE(d.SignStoryCfg.empty());
}

}  // namespace
}  // namespace layer
