// Every table of the bundled sample set, through the store's operations:
// the files decode with no error record, every key is found at its position,
// misses are reported exactly, and text-id cells resolve to texts.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config_tables/CfgTestSupport.h"
#include "config_tables/cfg.h"
#include "support/LogCapture.h"
#include "util/tavu/text_util.h"

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/activity.pb.h"
#include "cfg_msg/alchemy_elf.pb.h"
#include "cfg_msg/alchemy_result.pb.h"
#include "cfg_msg/area.pb.h"
#include "cfg_msg/book.pb.h"
#include "cfg_msg/building.pb.h"
#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/checkin.pb.h"
#include "cfg_msg/condition.pb.h"
#include "cfg_msg/desc.pb.h"
#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/func.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/guide.pb.h"
#include "cfg_msg/hearsay.pb.h"
#include "cfg_msg/help.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/mail.pb.h"
#include "cfg_msg/material.pb.h"
#include "cfg_msg/message.pb.h"
#include "cfg_msg/npc.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/pray.pb.h"
#include "cfg_msg/property.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "cfg_msg/store.pb.h"
#include "cfg_msg/story.pb.h"
#include "cfg_msg/task.pb.h"
#include "cfg_msg/text.pb.h"
#include "cfg_msg/timer.pb.h"
#include "cfg_msg/witch.pb.h"
#include "cfg_msg/workshop.pb.h"

namespace layer {
namespace {

using Tavu::LogLevel;

// Returns the raw bytes of a table's data file, opened in binary mode so that no newline
// translation can alter the protobuf encoding. CheckTextCells needs this second reading because
// the store has already put texts in place of the ids, so the cells as written exist only in the
// file. A file that cannot be opened gives an empty string, which can still parse as a list
// without rows; the row count comparison in CheckTextCells is what notices that.
std::string ReadDataFile(const std::string& table) {
    std::ifstream in(std::string(VELTARA_DATA_ROOT) + "/Doc/excel/" + table + ".data", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CfgSampleTables, LoadWithoutAnyErrorOrWarning) {
    // The capture has to exist before the sample data, so that records written while the tables
    // load are caught. The per-table tests use the opposite order because they only want records
    // caused by their own lookups.
    LogCapture log;
    cfgtest::SampleData data;
    // Comparing with an empty list, rather than asking whether the log is empty, makes a failure
    // print the offending messages.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{});
    // The walk goes through the common base type, so a table is covered here as soon as Tables()
    // returns it, with no name to add. Each expectation carries the table's name, since the line
    // number alone would not tell which one failed.
    for (CfgTableBase* table : _cfg.Tables()) {
        EXPECT_TRUE(table->Loaded()) << table->Name();
        EXPECT_GT(table->Count(), 0) << table->Name() << " has no rows";
        // The header's own count field must agree with the number of rows the table reports. The
        // two can differ: CfgStoreTest loads a file whose header says 50 while the table counts 3.
        EXPECT_EQ(table->Head("count"), Value(table->Count())) << table->Name();
    }
}

// Lookups by every key, positions, file order, header and misses, per list table.
#define LAYER_CFG_TEST_LIST_TABLE(name, key, ...)                                                        \
    TEST(CfgSampleTables, name) {                                                                        \
        cfgtest::SampleData data;                                                                        \
        LogCapture log;                                                                                  \
        const int n = _cfg.count_of_##name();                                                            \
        ASSERT_GT(n, 0);                                                                                 \
        EXPECT_EQ(n, _cfg.name.Size());                                                                  \
        EXPECT_EQ(_cfg.head_of_##name("count"), Value(n));                                               \
        int expected = 0;                                                                                \
        std::int64_t last = INT64_MIN;                                                                   \
        _cfg.for_each_##name([&](int position, const cfg_gen::name##_row& row) {                         \
            EXPECT_EQ(position, ++expected);                                                             \
            EXPECT_GT(row.key(), last) << "keys ascend, each once";                                      \
            last = row.key();                                                                            \
            EXPECT_EQ(_cfg.idx_at_##name(position), &row);                                               \
            EXPECT_EQ(_cfg.get_##name(row.key()), &row) << "key " << row.key();                          \
            EXPECT_TRUE(_cfg.exist_##name(row.key()));                                                   \
        });                                                                                              \
        EXPECT_EQ(expected, n);                                                                          \
        EXPECT_EQ(_cfg.idx_at_##name(0), nullptr);                                                       \
        EXPECT_EQ(_cfg.idx_at_##name(n + 1), nullptr);                                                   \
        EXPECT_EQ(_cfg.idx_at_##name(1)->key(), _cfg.name.begin()->key());                               \
        EXPECT_TRUE(log.records.empty());                                                                \
        const std::int64_t first = _cfg.idx_at_##name(1)->key();                                         \
        for (std::int64_t miss : {first - 1, last + 1}) {                                                \
            log.Clear();                                                                                 \
            EXPECT_EQ(_cfg.get_##name(miss, false), nullptr);                                            \
            EXPECT_FALSE(_cfg.exist_##name(miss));                                                       \
            EXPECT_TRUE(log.records.empty());                                                            \
            EXPECT_EQ(_cfg.get_##name(miss), nullptr);                                                   \
            EXPECT_EQ(log.Messages(LogLevel::Error),                                                     \
                      std::vector<std::string>{"_cfg." #name " not exists " + IntegerText(miss)});       \
        }                                                                                                \
        log.Clear();                                                                                     \
        EXPECT_EQ(_cfg.get_##name(static_cast<double>(first) + 0.5), nullptr);                           \
        EXPECT_EQ(log.Messages(LogLevel::Error),                                                         \
                  std::vector<std::string>{"_cfg." #name " not exists " +                                \
                                           RealText(static_cast<double>(first) + 0.5)});                 \
    }
// Map tables have no positions, so this variant checks neither order nor neighbours: it counts the
// visits and requires each row's own key to equal the id it is stored under. The highest id is
// kept as a 64-bit value, so adding 1 for the miss cannot overflow even if the id is the largest
// int. The initial ASSERT_GT matters too, because without a row the highest id would still be
// INT64_MIN.
#define LAYER_CFG_TEST_MAP_TABLE(name, key, ...)                                                         \
    TEST(CfgSampleTables, name) {                                                                        \
        cfgtest::SampleData data;                                                                        \
        LogCapture log;                                                                                  \
        const int n = _cfg.count_of_##name();                                                            \
        ASSERT_GT(n, 0);                                                                                 \
        EXPECT_EQ(n, _cfg.name.Size());                                                                  \
        int seen = 0;                                                                                    \
        std::int64_t highest = INT64_MIN;                                                                \
        _cfg.for_each_##name([&](int id, const cfg_gen::name##_row& row) {                               \
            ++seen;                                                                                      \
            EXPECT_EQ(row.key(), id);                                                                    \
            EXPECT_EQ(_cfg.get_##name(id), &row);                                                        \
            highest = std::max<std::int64_t>(highest, id);                                               \
        });                                                                                              \
        EXPECT_EQ(seen, n);                                                                              \
        EXPECT_TRUE(log.records.empty());                                                                \
        EXPECT_EQ(_cfg.get_##name(highest + 1), nullptr);                                                \
        EXPECT_EQ(log.Messages(LogLevel::Error),                                                         \
                  std::vector<std::string>{"_cfg." #name " not exists " + IntegerText(highest + 1)});    \
    }
// Expands to one test per table, named after the table, so a single one can be run with a filter
// such as CfgSampleTables.item. Both macros swallow the trailing arguments, which only the text
// cell test further down uses. For list tables the last probe is half a step above the first key:
// with a first key of 10 it asks for 10.5, which must miss and be logged as written, where a
// lookup that cut off the fraction would wrongly return row 10.
LAYER_CFG_TABLES(LAYER_CFG_TEST_LIST_TABLE, LAYER_CFG_TEST_MAP_TABLE)
#undef LAYER_CFG_TEST_LIST_TABLE
#undef LAYER_CFG_TEST_MAP_TABLE

// A text-id cell that holds an id (as written in the data file) names a text
// row with a non-empty text, and the store holds that text after load.
template <typename List, typename Table>
void CheckTextCells(const std::string& table, const Table& stored, const std::vector<std::string_view>& columns) {
    // Holds the cells as the file has them, to be compared with the stored table, whose cells were
    // replaced at load.
    List raw;
    // A failed ASSERT returns from this function only, so the caller goes on to the next table. It
    // also requires the function to return void.
    ASSERT_TRUE(raw.ParseFromString(ReadDataFile(table))) << table;
    // Equal sizes are what allow one index to name the same row in both lists below, and keep
    // Get(i) within the stored rows.
    ASSERT_EQ(raw.datas_size(), stored.Size()) << table;
    // Columns are reached by name through descriptors and reflection, which lets this one template
    // serve every list type without naming its fields.
    const auto* rowType = List::descriptor()->FindFieldByName("datas")->message_type();
    for (std::string_view column : columns) {
        const google::protobuf::FieldDescriptor* fd = rowType->FindFieldByName(std::string(column));
        // A misspelled column in the table list stops here, before the null descriptor could be
        // used.
        ASSERT_NE(fd, nullptr) << table << "." << column << " is not a column";
        // Reflection's GetString aborts the process when the field is not a string, so the type is
        // checked before the first row is read.
        ASSERT_EQ(fd->type(), google::protobuf::FieldDescriptor::TYPE_STRING) << table << "." << column;
        for (int i = 0; i < raw.datas_size(); ++i) {
            const auto& row = raw.datas(i);
            const std::string& cell = row.GetReflection()->GetString(row, fd);
            // An empty cell refers to no text, so there is nothing to resolve.
            if (cell.empty()) continue;
            const std::optional<double> id = TextToNumber(cell);
            // Must be an ASSERT, since the next lines dereference the optional. The message gives
            // the row as i + 1 to match the store's positions, which start at 1.
            ASSERT_TRUE(id.has_value()) << table << "." << column << " row " << i + 1 << ": '" << cell << "'";
            // GetText returns an empty string for an unknown id as well as for a row without text,
            // so this one check catches both.
            EXPECT_FALSE(GetText(*id).empty()) << table << "." << column << " row " << i + 1 << ": id " << cell;
            // AllRows() is indexed from 0, unlike idx_at, hence i and not i + 1.
            const auto& held = stored.AllRows().Get(i);
            // The same field descriptor fits both rows because they are of the same message type.
            EXPECT_EQ(held.GetReflection()->GetString(held, fd), GetText(*id)) << table << "." << column;
        }
    }
}

TEST(CfgSampleTables, TextIdCellsResolveToTexts) {
    // Comes first, since the checks below compare the filled tables with the texts GetText finds
    // in the loaded text table.
    cfgtest::SampleData data;
// Here the trailing arguments matter: they become the list of text-id columns. A table that names
// none still has its file parsed and its row count compared.
#define LAYER_CFG_TEST_TEXT_CELLS(name, key, ...) \
    CheckTextCells<cfg_gen::name##_list>(#name, _cfg.name, std::vector<std::string_view>{__VA_ARGS__});
// Map tables expand to nothing, so their cells are not compared by this test.
#define LAYER_CFG_TEST_NO_CELLS(name, ...)
    LAYER_CFG_TABLES(LAYER_CFG_TEST_TEXT_CELLS, LAYER_CFG_TEST_NO_CELLS)
#undef LAYER_CFG_TEST_TEXT_CELLS
#undef LAYER_CFG_TEST_NO_CELLS
    // Spot checks of the replacement in the store itself.
    EXPECT_EQ(_cfg.get_item(500)->name(), "Gold");
    // These literals are taken from the bundled sample set, so editing one of those rows means
    // editing the expectation with it. They do not go through GetText, which the loop above uses
    // on both sides of its check.
    EXPECT_EQ(_cfg.get_area(101)->name(), "Whispering Meadow");
    EXPECT_EQ(_cfg.get_desc(400017)->desc(), "The new recipe is now in use.");
    // The placeholder stays in the stored text: loading replaces the id but does not fill in {0}.
    EXPECT_EQ(_cfg.get_condition(109)->desc(), "Reach level {0}");
    EXPECT_EQ(_cfg.get_task(1)->unlock(), "");
}

}  // namespace
}  // namespace layer
