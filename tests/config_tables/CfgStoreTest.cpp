// The store on small fixture files: lookups, positions, iteration, header
// fields, text-id replacement and bad data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/text.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "config_tables/cfg.h"
#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/text_util.h"

namespace layer {
namespace {

using cfgtest::TempDataRoot;
using Tavu::LogLevel;

// An item list with the given keys; each row's `rarity` is its position, so
// tests can tell rows with equal keys apart.
cfg_gen::item_list Items(const std::vector<int>& keys, std::optional<int> count = std::nullopt) {
    // Rows are added in the order given, neither sorted nor freed of duplicates, so a test can
    // build a file that breaks the key rules on purpose.
    cfg_gen::item_list list;
    int position = 0;
    for (int key : keys) {
        cfg_gen::item_row* row = list.add_datas();
        row->set_id(key);
        row->set_rarity(++position);
    }
    // Without an explicit count the header matches the rows. Passing one makes them disagree:
    // Items({1, 2, 3}, 50) has three rows and a header that claims fifty.
    list.set_count(count.value_or(static_cast<int>(keys.size())));
    return list;
}

// googletest builds a new fixture object for each test, so the data root and the log start fresh,
// while _cfg is shared by all of them and has to be reset by hand. The log is already capturing
// during SetUp, so tests that expect no records also rely on the empty text table loading
// silently.
class CfgStoreTest : public ::testing::Test {
protected:
    // The text table loads first, as at start-up; this one is empty.
    void SetUp() override {
        cfg_gen::text_list none;
        root.Write("text", none);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // missing text table.
        ASSERT_TRUE(_cfg.text.LoadFile());
    }
    // The tables outlive the fixture object. Without these resets, rows of one test would be
    // visible in the next, and HeaderIsAbsentBeforeLoad would fail after any test that loaded
    // items.
    void TearDown() override {
        _cfg.item.Reset();
        _cfg.text.Reset();
    }
    // Goes through a real file, so tests exercise decoding as well as lookup. Records written by
    // the load stay in the log for the caller to check. The load must succeed here, which means a
    // wrong count or a repeated key is logged but does not make LoadFile fail; tests for failing
    // loads call it directly.
    void LoadItems(const cfg_gen::item_list& list) {
        root.Write("item", list);
        ASSERT_TRUE(_cfg.item.LoadFile());
    }

    TempDataRoot root;
    LogCapture log;
};

// A loaded table without rows is valid and loads silently, unlike a missing or undecodable file.
TEST_F(CfgStoreTest, EmptyTableMissesEverywhere) {
    LoadItems(Items({}));
    EXPECT_EQ(_cfg.count_of_item(), 0);
    EXPECT_EQ(_cfg.item.Size(), 0);
    EXPECT_TRUE(log.records.empty());

    // The call with the id alone logs its miss; the calls after the Clear must all stay silent,
    // which the last line checks for them together.
    EXPECT_EQ(_cfg.get_item(1), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"_cfg.item not exists 1"});
    log.Clear();

    EXPECT_FALSE(_cfg.exist_item(1));
    EXPECT_EQ(_cfg.get_item(1, false), nullptr);
    for (int position : {-1, 0, 1, 2}) EXPECT_EQ(_cfg.idx_at_item(position), nullptr) << position;
    int calls = 0;
    _cfg.for_each_item([&](int, const cfg_gen::item_row&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.records.empty());
}

// The keys leave gaps on purpose, so that a miss can fall below, above and between them. Hits are
// compared as pointers with idx_at_item, proving that both routes reach the same stored row.
TEST_F(CfgStoreTest, LookupFindsKeysAndMissesTheRest) {
    LoadItems(Items({10, 12, 14, 20}));
    EXPECT_EQ(_cfg.get_item(10), _cfg.idx_at_item(1));
    EXPECT_EQ(_cfg.get_item(14), _cfg.idx_at_item(3));
    EXPECT_EQ(_cfg.get_item(20)->rarity(), 4);
    // Keys compare by value: a whole real finds the row.
    EXPECT_EQ(_cfg.get_item(12.0), _cfg.idx_at_item(2));
    EXPECT_EQ(_cfg.get_item(std::int64_t{14}), _cfg.idx_at_item(3));
    EXPECT_TRUE(_cfg.exist_item(20));
    EXPECT_TRUE(log.records.empty());

    // CfgId can carry a whole number, a real or an absent value, so all kinds of miss fit in one
    // list together with the exact record each must log.
    struct Miss {
        CfgId id;
        std::string record;
    };
    const std::vector<Miss> misses = {
        {9, "_cfg.item not exists 9"},       // below the first key
        {21, "_cfg.item not exists 21"},     // above the last key
        {13, "_cfg.item not exists 13"},     // between two keys
        {12.5, "_cfg.item not exists 12.5"},  // not a whole number
        {std::optional<int>{}, "_cfg.item not exists"},   // absent
    };
    for (const Miss& miss : misses) {
        log.Clear();
        EXPECT_EQ(_cfg.get_item(miss.id), nullptr) << miss.record;
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{miss.record});
        log.Clear();
        EXPECT_EQ(_cfg.get_item(miss.id, false), nullptr);
        // Passing the second argument silences the record even when it is true; only the call that
        // omits it logs. Code that wants the error record must therefore leave the argument out.
        EXPECT_EQ(_cfg.get_item(miss.id, true), nullptr);
        EXPECT_FALSE(_cfg.exist_item(miss.id));
        EXPECT_TRUE(log.records.empty()) << miss.record;
    }
}

// Equal keys are told apart by rarity, which holds the position. Of positions 1 to 4, the middle
// rounded down is 2, so the search meets the first of the two rows with key 2 and returns rarity
// 2, not 3. Key 3, behind the repeated ones, must still be found at position 4.
TEST_F(CfgStoreTest, RepeatedKeyMeetsTheFirstHalvingStep) {
    LoadItems(Items({1, 2, 2, 3}));
    // The file breaks the ascending rule; the load says so and keeps the rows.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"_cfg.item keys do not ascend in Doc/excel/item.data: key 2 at position 3 follows key 2"});
    ASSERT_NE(_cfg.get_item(2), nullptr);
    EXPECT_EQ(_cfg.get_item(2)->rarity(), 2);
    EXPECT_EQ(_cfg.get_item(3)->rarity(), 4);
}

TEST_F(CfgStoreTest, PositionsIterationAndHeader) {
    LoadItems(Items({5, 7, 9}));
    EXPECT_EQ(_cfg.idx_at_item(0), nullptr);
    EXPECT_EQ(_cfg.idx_at_item(4), nullptr);
    EXPECT_EQ(_cfg.idx_at_item(1.5), nullptr);
    ASSERT_NE(_cfg.idx_at_item(1), nullptr);
    EXPECT_EQ(_cfg.idx_at_item(1)->id(), 5);

    std::vector<std::pair<int, int>> seen;
    _cfg.for_each_item([&](int position, const cfg_gen::item_row& row) { seen.emplace_back(position, row.id()); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 5}, {2, 7}, {3, 9}}));

    std::vector<int> walked;
    // Range-for over the table yields the rows alone, while for_each_item passes the position too.
    for (const cfg_gen::item_row& row : _cfg.item) walked.push_back(row.id());
    EXPECT_EQ(walked, (std::vector<int>{5, 7, 9}));
    // Rows are handed out, never copied.
    EXPECT_EQ(&*_cfg.item.begin(), _cfg.get_item(5));

    EXPECT_EQ(_cfg.head_of_item("count"), Value(3));
    EXPECT_EQ(_cfg.head_of_item("count").AsInteger(), _cfg.count_of_item());
    // The repeated field comes back as a record with one entry per row. Each entry refers to the
    // stored message, so its address must equal the one get_item returns.
    const Value datas = _cfg.head_of_item("datas");
    ASSERT_TRUE(datas.IsRecord());
    ASSERT_EQ(datas.AsRecord()->entries.size(), 3u);
    EXPECT_EQ(datas.AsRecord()->entries[0].second.AsMessage(), _cfg.get_item(5));
    // An unknown header field is reported as absent, silently.
    EXPECT_TRUE(_cfg.head_of_item("no_such_field").IsAbsent());
    EXPECT_TRUE(log.records.empty());
}

// Nothing loads items here, so this shows the state after Reset: count 0, no header and silent
// misses, with no need to check Loaded() before a lookup.
TEST_F(CfgStoreTest, HeaderIsAbsentBeforeLoad) {
    EXPECT_FALSE(_cfg.item.Loaded());
    EXPECT_TRUE(_cfg.head_of_item("count").IsAbsent());
    EXPECT_EQ(_cfg.count_of_item(), 0);
    EXPECT_EQ(_cfg.get_item(1, false), nullptr);
}

TEST_F(CfgStoreTest, TextIdColumnsAreReplacedAtLoad) {
    cfg_gen::text_list texts;
    // Indexing the map creates the row under its id; the id is also set inside the row, as in the
    // sample tables, where key and id must agree.
    for (auto [id, text] : std::vector<std::pair<int, const char*>>{{1, "Apple"}, {2, "Pear"}, {3, ""}}) {
        cfg_gen::text_row& row = (*texts.mutable_datas())[id];
        row.set_text_id(id);
        row.set_text(text);
    }
    texts.set_count(3);
    root.Write("text", texts);
    // Loading again replaces the empty text table from SetUp, and has to happen before LoadItems
    // because ids are resolved while the item table loads.
    ASSERT_TRUE(_cfg.text.LoadFile());

    // Pairs a cell as written in the file with the text expected after load. The cell is read as a
    // number first: \" 2 \", 2.0 and 0x2 all give 2 and so Pear, whereas 1.5 is a number but
    // matches no row and gives an empty text.
    struct Case {
        std::string cell;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"1", "Apple"}, {" 2 ", "Pear"}, {"2.0", "Pear"}, {"0x2", "Pear"},  // texts that hold a number
        {"", ""},       {"abc", ""},     {"99", ""},      {"1.5", ""},     // no id, no row, not whole
        {"3", ""},                                                          // a row whose text is empty
    };
    cfg_gen::item_list list;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cfg_gen::item_row* row = list.add_datas();
        row->set_id(static_cast<int>(i) + 1);
        row->set_name(cases[i].cell);
        row->set_desc(cases[i].cell);
        row->set_use(cases[i].cell);
        row->set_type_desc(cases[i].cell);
        row->set_icon(cases[i].cell);  // not a text-id column: kept as stored
    }
    list.set_count(static_cast<int>(cases.size()));
    LoadItems(list);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cfg_gen::item_row* row = _cfg.idx_at_item(static_cast<int>(i) + 1);
        ASSERT_NE(row, nullptr);
        // The four columns hold the same cell, so a column left out of the replacement would show
        // its raw id here.
        EXPECT_EQ(row->name(), cases[i].text) << "cell '" << cases[i].cell << "'";
        EXPECT_EQ(row->desc(), cases[i].text);
        EXPECT_EQ(row->use(), cases[i].text);
        EXPECT_EQ(row->type_desc(), cases[i].text);
        EXPECT_EQ(row->icon(), cases[i].cell);
    }
    // Cells that resolve to nothing become empty without a record, so a wrong id in a data file is
    // not visible in the log.
    EXPECT_TRUE(log.records.empty());
}

TEST_F(CfgStoreTest, TableLoadedBeforeTheTextTableSaysSo) {
    // Undoes the load from SetUp to bring about the wrong order of loading.
    _cfg.text.Reset();
    cfg_gen::item_list list = Items({1});
    list.mutable_datas(0)->set_name("5");
    LoadItems(list);
    // The load still succeeds and only warns. The cell ends up empty instead of keeping its raw
    // \"5\", and loading the text table afterwards is not shown to repair it, so the order of
    // loading matters.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"_cfg.item loads before the text table: its text-id columns read empty"});
    EXPECT_EQ(_cfg.get_item(1)->name(), "");
}

TEST_F(CfgStoreTest, TextTableIsAMap) {
    cfg_gen::text_list texts;
    // The ids are deliberately out of order, so the check of the visiting order at the end means
    // something.
    for (int id : {40, 7, 300}) {
        cfg_gen::text_row& row = (*texts.mutable_datas())[id];
        row.set_text_id(id);
        row.set_text("t" + std::to_string(id));
    }
    texts.set_count(3);
    root.Write("text", texts);
    ASSERT_TRUE(_cfg.text.LoadFile());

    EXPECT_EQ(_cfg.count_of_text(), 3);
    ASSERT_NE(_cfg.get_text(7), nullptr);
    EXPECT_EQ(_cfg.get_text(7)->text(), "t7");
    EXPECT_EQ(GetText(300), "t300");
    EXPECT_EQ(GetText(40.0), "t40");
    EXPECT_TRUE(log.records.empty());

    // GetText of a missing id is empty and silent; get_text logs like any get.
    EXPECT_EQ(GetText(8), "");
    EXPECT_EQ(GetText(7.5), "");
    EXPECT_EQ(GetText(std::optional<int>{}), "");
    EXPECT_TRUE(log.records.empty());
    EXPECT_EQ(_cfg.get_text(8), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"_cfg.text not exists 8"});
    log.Clear();
    EXPECT_EQ(_cfg.get_text(8, false), nullptr);
    EXPECT_FALSE(_cfg.exist_text(8));
    EXPECT_TRUE(log.records.empty());

    std::vector<int> ids;
    _cfg.for_each_text([&](int id, const cfg_gen::text_row& row) {
        EXPECT_EQ(row.text(), "t" + std::to_string(id));
        ids.push_back(id);
    });
    // Protobuf maps iterate in an unspecified order, so the ascending order seen here is a promise
    // of for_each_text itself that callers may depend on.
    EXPECT_EQ(ids, (std::vector<int>{7, 40, 300})) << "by id";
    EXPECT_EQ(_cfg.head_of_text("count"), Value(3));
}

// ---------------------------------------------------------------------------
// Bad data files: a clear record naming the table and the path, never a crash.

TEST_F(CfgStoreTest, MissingFileLeavesAnEmptyTable) {
    // Rows are loaded first so that the failed reload has something to drop: keeping the old rows
    // would make the count 2 instead of 0.
    LoadItems(Items({1, 2}));
    log.Clear();
    std::filesystem::remove(std::filesystem::path(Tavu::FileLoader::Root()) / "Doc/excel/item.data");
    EXPECT_FALSE(_cfg.item.LoadFile());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"_cfg.item data file missing or unreadable: Doc/excel/item.data"});
    EXPECT_FALSE(_cfg.item.Loaded());
    EXPECT_EQ(_cfg.count_of_item(), 0);
    EXPECT_EQ(_cfg.get_item(1, false), nullptr);
    EXPECT_EQ(_cfg.idx_at_item(1), nullptr);
}

// Whatever is wrong with the bytes, the outcome is the same: LoadFile returns false, one record
// names the message type and the path, and the table stays unloaded with no partly decoded rows.
TEST_F(CfgStoreTest, UndecodableBytesLeaveAnEmptyTable) {
    const std::vector<std::string> bad = {
        std::string("\xff\xff\xff\xff", 4),         // a truncated varint
        std::string("\x0a\x05\x08", 3),             // a row longer than the file
        std::string("\x12\x05", 2),                 // a field cut off by the end of the file
        std::string("\x0a\x03\x12\x01\xff", 5),      // a text that is not UTF-8
    };
    for (const std::string& bytes : bad) {
        log.Clear();
        // Writes the bytes directly, since serializing a message could not produce such input.
        root.WriteBytes("item", bytes);
        EXPECT_FALSE(_cfg.item.LoadFile());
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"_cfg.item data file does not decode as cfg_gen.item_list: Doc/excel/item.data"});
        EXPECT_FALSE(_cfg.item.Loaded());
        EXPECT_EQ(_cfg.count_of_item(), 0);
        EXPECT_EQ(_cfg.get_item(1, false), nullptr);
    }
}

// The usable count is limited to the rows present, so 50 becomes 3 and the search cannot run
// beyond the last row. The header field still returns 50 as the file has it, so loops must be
// bounded by count_of_item and not by head_of_item.
TEST_F(CfgStoreTest, CountAboveTheRowsNeverReadsPastThem) {
    LoadItems(Items({1, 2, 3}, 50));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"_cfg.item count 50 exceeds its 3 rows in Doc/excel/item.data"});
    log.Clear();
    EXPECT_EQ(_cfg.count_of_item(), 3);
    EXPECT_EQ(_cfg.head_of_item("count"), Value(50));
    for (int key : {1, 2, 3}) EXPECT_NE(_cfg.get_item(key), nullptr) << key;
    for (int key : {0, 4, 49, 50, 51}) EXPECT_EQ(_cfg.get_item(key, false), nullptr) << key;
    EXPECT_EQ(_cfg.idx_at_item(4), nullptr);
    EXPECT_TRUE(log.records.empty());
}

// A count that is too low is not raised to the number of rows: it stays 2, and keys 3 and 4 cannot
// be found although their rows are loaded. Callers that need every row have to use positions or
// iteration.
TEST_F(CfgStoreTest, CountBelowTheRowsBoundsTheSearch) {
    LoadItems(Items({1, 2, 3, 4}, 2));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"_cfg.item count 2 is below its 4 rows in Doc/excel/item.data"});
    EXPECT_EQ(_cfg.count_of_item(), 2);
    EXPECT_NE(_cfg.get_item(1), nullptr);
    EXPECT_NE(_cfg.get_item(2), nullptr);
    // The halving search runs over the first `count` rows only.
    EXPECT_EQ(_cfg.get_item(3, false), nullptr);
    EXPECT_EQ(_cfg.get_item(4, false), nullptr);
    // Positions and iteration still see every row.
    ASSERT_NE(_cfg.idx_at_item(4), nullptr);
    EXPECT_EQ(_cfg.idx_at_item(4)->id(), 4);
    int calls = 0;
    _cfg.for_each_item([&](int, const cfg_gen::item_row&) { ++calls; });
    EXPECT_EQ(calls, 4);
}

// The record quotes the count as written, but count_of_item returns 0, so callers never get a
// negative number. The single row is present yet not found by key.
TEST_F(CfgStoreTest, NegativeCountSearchesNothing) {
    LoadItems(Items({1}, -3));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"_cfg.item count -3 is below its 1 rows in Doc/excel/item.data"});
    EXPECT_EQ(_cfg.count_of_item(), 0);
    EXPECT_EQ(_cfg.get_item(1, false), nullptr);
}

TEST_F(CfgStoreTest, ModuleLoadsAndUnloadEmptiesTheTable) {
    // Only writes the file; the load must come from Require, which the count of 2 then proves.
    root.Write("item", Items({3, 4}));
    ASSERT_TRUE(ModuleLoader::Require("config_tables/cfg_item"));
    EXPECT_EQ(_cfg.count_of_item(), 2);
    EXPECT_NE(_cfg.get_item(4), nullptr);
    ModuleLoader::UnloadAll();
    EXPECT_FALSE(_cfg.item.Loaded());
    EXPECT_EQ(_cfg.count_of_item(), 0);
    EXPECT_EQ(_cfg.get_item(4, false), nullptr);
    // Loading again reads the file afresh.
    root.Write("item", Items({3, 4, 5}));
    // The count of 3 shows that UnloadAll made the loader forget the module: had Require treated
    // it as already loaded, the table would have stayed empty.
    ASSERT_TRUE(ModuleLoader::Require("config_tables/cfg_item"));
    EXPECT_EQ(_cfg.count_of_item(), 3);
    // Leaves no module registered as loaded, since the loader's state is not part of the fixture
    // and would carry over to later tests.
    ModuleLoader::UnloadAll();
}

}  // namespace
}  // namespace layer
