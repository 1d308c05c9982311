// The key index the store builds at load: for every table, what it answers is
// what the halving search over the first `count` rows would find, whether the
// keys are dense or sparse, in order or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/text.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "config_tables/cfg.h"
#include "support/LogCapture.h"
#include "util/tavu/text_util.h"

namespace layer {
namespace {

using cfgtest::TempDataRoot;
using Tavu::LogLevel;

// The search the store's lookups are defined by, over positions 1..count.
const cfg_gen::item_row* ReferenceSearch(const cfg_gen::item_list& list, int count, std::int64_t id) {
    int low = 1;
    int high = std::clamp(count, 0, list.datas_size());
    while (low <= high) {
        const int mid = (low + high) / 2;
        const std::int64_t key = list.datas(mid - 1).id();
        if (id == key) return &list.datas(mid - 1);
        if (id > key) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return nullptr;
}

class CfgKeyIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Write("text", cfg_gen::text_list());
        ASSERT_TRUE(_cfg.text.LoadFile());
    }
    void TearDown() override {
        _cfg.item.Reset();
        _cfg.text.Reset();
    }

    // Loads the keys (each row's rarity is its position) and checks every
    // lookup from below the lowest key to above the highest against the
    // reference search on the same rows.
    void ExpectSameAsHalvingSearch(const std::vector<std::int64_t>& keys, std::optional<int> count = std::nullopt) {
        cfg_gen::item_list list;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            cfg_gen::item_row* row = list.add_datas();
            row->set_id(static_cast<std::int32_t>(keys[i]));
            row->set_rarity(static_cast<std::int32_t>(i) + 1);
        }
        list.set_count(count.value_or(static_cast<int>(keys.size())));
        root.Write("item", list);
        ASSERT_TRUE(_cfg.item.LoadFile());

        std::vector<std::int64_t> probes = {INT64_MIN, INT64_MAX, INT32_MIN, INT32_MAX, 0, -1};
        if (!keys.empty()) {
            const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
            for (std::int64_t id = *lo - 2; id <= *hi + 2 && id - *lo < 5000; ++id) probes.push_back(id);
            probes.insert(probes.end(), keys.begin(), keys.end());
        }
        for (std::int64_t id : probes) {
            const cfg_gen::item_row* expected = ReferenceSearch(list, list.count(), id);
            const cfg_gen::item_row* found = _cfg.get_item(id, false);
            ASSERT_EQ(found != nullptr, expected != nullptr) << "id " << id;
            if (expected) {  // braces: EXPECT_EQ is an if/else of its own
                EXPECT_EQ(found->rarity(), expected->rarity()) << "id " << id;
            }
            EXPECT_EQ(_cfg.exist_item(id), expected != nullptr) << "id " << id;
        }
    }

    TempDataRoot root;
    LogCapture log;
};

TEST_F(CfgKeyIndexTest, WellFormedTablesFindEveryKeyAndNothingElse) {
    std::vector<std::int64_t> dense(300);
    std::iota(dense.begin(), dense.end(), 1000);
    std::vector<std::int64_t> stepped;  // every third id: still held directly
    for (int i = 0; i < 300; ++i) stepped.push_back(1000 + 3 * i);
    std::vector<std::int64_t> sparse;  // far apart: held in the hash table
    for (int i = 0; i < 300; ++i) sparse.push_back(-700000000 + std::int64_t{4999963} * i);
    const std::vector<std::vector<std::int64_t>> tables = {
        {}, {7}, {-5, 0, 5}, dense, stepped, sparse,
        {INT32_MIN, -1, 0, INT32_MAX},  // the whole key range of the column
    };
    for (const auto& keys : tables) {
        SCOPED_TRACE(testing::Message() << keys.size() << " keys");
        ExpectSameAsHalvingSearch(keys);
        EXPECT_TRUE(log.records.empty());
    }
    // A real key finds the row of its whole value, and only then.
    EXPECT_EQ(_cfg.get_item(static_cast<double>(INT32_MAX), false), _cfg.idx_at_item(4));
    EXPECT_EQ(_cfg.get_item(-0.0, false), _cfg.idx_at_item(3));
    EXPECT_EQ(_cfg.get_item(0.5, false), nullptr);
    EXPECT_EQ(_cfg.get_item(1e300, false), nullptr);
}

TEST_F(CfgKeyIndexTest, FilesThatBreakTheRulesAnswerAsTheSearchWould) {
    struct Case {
        std::vector<std::int64_t> keys;
        std::optional<int> count;
        std::vector<std::string> records;
    };
    const std::string in = " in Doc/excel/item.data";
    const std::vector<Case> cases = {
        {{1, 2, 2, 3}, {}, {"_cfg.item keys do not ascend" + in + ": key 2 at position 3 follows key 2"}},
        {{9, 7, 5, 3, 1}, {}, {"_cfg.item keys do not ascend" + in + ": key 7 at position 2 follows key 9"}},
        {{4, 1, 3, 2, 8, 6, 5}, {}, {"_cfg.item keys do not ascend" + in + ": key 1 at position 2 follows key 4"}},
        {{1, 2, 3, 4, 5}, 3, {"_cfg.item count 3 is below its 5 rows" + in}},
        // Out of order only past the counted rows: the search never sees it.
        {{1, 2, 3, 9, 4}, 3,
         {"_cfg.item keys do not ascend" + in + ": key 4 at position 5 follows key 9",
          "_cfg.item count 3 is below its 5 rows" + in}},
        {{5, 1, 5, 2, 5}, 9,
         {"_cfg.item keys do not ascend" + in + ": key 1 at position 2 follows key 5",
          "_cfg.item count 9 exceeds its 5 rows" + in}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << testing::PrintToString(c.keys));
        log.Clear();
        ExpectSameAsHalvingSearch(c.keys, c.count);
        EXPECT_EQ(log.Messages(LogLevel::Error), c.records);
    }
    // Shuffled keys with repeats, a few hundred times over.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::int64_t> keys(1 + random() % 40);
        for (auto& key : keys) key = static_cast<std::int64_t>(random() % 30);
        if (round % 2) std::sort(keys.begin(), keys.end());
        const int count = static_cast<int>(random() % (keys.size() + 3));
        SCOPED_TRACE(testing::Message() << "round " << round << " count " << count << " keys "
                                        << testing::PrintToString(keys));
        ExpectSameAsHalvingSearch(keys, count);
    }
}

TEST_F(CfgKeyIndexTest, TextIdsReadAsTheGeneralNumberReadingDoes) {
    cfg_gen::text_list texts;
    for (int id : {1, 7, 123456789, INT32_MAX}) {
        cfg_gen::text_row& row = (*texts.mutable_datas())[id];
        row.set_text_id(id);
        row.set_text("t" + std::to_string(id));
    }
    texts.set_count(4);
    root.Write("text", texts);
    ASSERT_TRUE(_cfg.text.LoadFile());

    const std::vector<std::pair<std::string, std::string>> cells = {
        {"7", "t7"},        {"0007", "t7"},     {"+7", "t7"},          {"7e0", "t7"},
        {"123456789", "t123456789"},            {"0123456789", "t123456789"},
        {"2147483647", "t2147483647"},          {"4294967303", ""},  // 2^32 + 7 names no row
        {"-7", ""},         {"7 7", ""},        {"７", ""},            {"1" + std::string(30, '0'), ""},
    };
    cfg_gen::item_list list;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cfg_gen::item_row* row = list.add_datas();
        row->set_id(static_cast<int>(i) + 1);
        row->set_name(cells[i].first);
        row->set_type_desc(cells[i].first);
    }
    list.set_count(static_cast<int>(cells.size()));
    root.Write("item", list);
    ASSERT_TRUE(_cfg.item.LoadFile());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const cfg_gen::item_row* row = _cfg.idx_at_item(static_cast<int>(i) + 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name(), cells[i].second) << "cell '" << cells[i].first << "'";
        EXPECT_EQ(row->type_desc(), cells[i].second) << "cell '" << cells[i].first << "'";
        // What the general reading says, for every cell.
        const std::optional<double> id = TextToNumber(cells[i].first);
        EXPECT_EQ(row->name(), id ? GetText(*id) : "") << "cell '" << cells[i].first << "'";
    }
    EXPECT_TRUE(log.records.empty());
}

}  // namespace
}  // namespace layer
