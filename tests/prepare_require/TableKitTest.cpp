/*
 * Pins the results of the list and map helpers on small literal inputs. Positions count from 1, as
 * in a Lua table. A search without a match gives nullopt from the table functions and
 * TableList::Find, but -1 from ListFunc::IndexOf and TableList::FindIndex. Some helpers change the
 * container passed in, such as append, insertto and Delete, while others return a new list and
 * leave their input alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "prepare_require/table_kit.h"
#include "prepare_require/tablelist_support.h"

namespace layer {
namespace {

using Ints = std::vector<int>;

TEST(TableKit, IndexOfGivesFirstPositionOrNone) {
    const Ints list{4, 7, 4};
    EXPECT_EQ(table::indexof(list, 4), 1u);
    EXPECT_EQ(table::indexof(list, 7), 2u);
    // None is distinct from every position, position 0 included.
    EXPECT_EQ(table::indexof(list, 9), std::nullopt);
    EXPECT_EQ(table::indexof(Ints{}, 0), std::nullopt);
}

// Shared pointers compare by address, so b is not found although it points to an equal number.
TEST(TableKit, EqualRecordsMeansSameObject) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    const std::vector<std::shared_ptr<int>> list{a};
    EXPECT_EQ(table::indexof(list, a), 1u);
    EXPECT_EQ(table::indexof(list, b), std::nullopt);
}

// This looks up a key by its value. In a list the key is the position, so 6 in {5, 6} gives 2.
TEST(TableKit, KeyOfMapAndList) {
    const std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    EXPECT_EQ(table::keyof(map, 2), "b");
    EXPECT_EQ(table::keyof(map, 3), std::nullopt);
    EXPECT_EQ(table::keyof(Ints{5, 6}, 6), 2u);
}

TEST(TableKit, UniqueKeepsFirstSeenOrder) {
    EXPECT_EQ(table::unique(Ints{3, 1, 3, 2, 1}), (Ints{3, 1, 2}));
    // A map is walked in key order: "x" is taken at key 1, "y" at key 2, and the "x" at key 3 is
    // dropped as already seen.
    const std::map<int, std::string> map{{1, "x"}, {2, "y"}, {3, "x"}};
    EXPECT_EQ(table::unique(map), (std::vector<std::string>{"x", "y"}));
}

TEST(TableKit, CountsKeysAndWalksValues) {
    const std::map<int, int> map{{10, 1}, {20, 2}};
    EXPECT_EQ(table::nums(map), 2u);
    EXPECT_EQ(table::keys(map), (Ints{10, 20}));
    int sum = 0;
    table::walk(map, [&](int v) { sum += v; });
    EXPECT_EQ(sum, 3);
}

TEST(TableKit, AppendInsertAndRemove) {
    Ints list{1, 2};
    table::append(list, 3);
    table::insertto(list, Ints{4, 2});
    EXPECT_EQ(list, (Ints{1, 2, 3, 4, 2}));
    // Only the first 2 is removed, and the one at the end stays. Removing a value that is not
    // there, as with 9 below, leaves the list as it was.
    table::removebyvalue(list, 2);
    EXPECT_EQ(list, (Ints{1, 3, 4, 2}));
    table::removebyvalue(list, 9);
    EXPECT_EQ(list, (Ints{1, 3, 4, 2}));
}

// Source and target are the same vector here. Growing it may move its storage and invalidate
// iterators into it, so insertto must not depend on the source staying put, and it must add just
// the two original elements.
TEST(TableKit, InsertingAListIntoItselfDoublesIt) {
    Ints list{1, 2};
    table::insertto(list, list);
    EXPECT_EQ(list, (Ints{1, 2, 1, 2}));
}

TEST(TableKit, CloneIsIndependent) {
    std::map<int, Ints> record{{1, {1, 2}}};
    // The inner list has to be copied as well, or the push below would show up in record.
    auto copy = table::clone(record);
    copy[1].push_back(3);
    EXPECT_EQ(record[1], (Ints{1, 2}));
}

struct Row {
    int id;
    std::string name;
    // The defaulted comparison covers id and name, which lets EXPECT_EQ compare whole lists of
    // rows.
    friend bool operator==(const Row&, const Row&) = default;
};

TEST(ListFunc, IndexOfFromStart) {
    const Ints list{5, 6, 5};
    EXPECT_EQ(ListFunc::IndexOf(list, 5), 1);
    // The third argument is the first position looked at. Starting at 2 skips the 5 at position 1,
    // and the result 3 still counts from the beginning of the list.
    EXPECT_EQ(ListFunc::IndexOf(list, 5, 2), 3);
    EXPECT_EQ(ListFunc::IndexOf(list, 7), -1);
    EXPECT_EQ(ListFunc::IndexOf(Ints{}, 5), -1);
}

TEST(ListFunc, DifferenceSumMinusAndZeros) {
    // Each occurrence of a listed value goes, so both 2s disappear and the rest keep their order.
    EXPECT_EQ(ListFunc::Difference(Ints{1, 2, 3, 2}, Ints{2}), (Ints{1, 3}));
    EXPECT_EQ(ListFunc::Difference(Ints{1, 2}, Ints{}), (Ints{1, 2}));
    EXPECT_EQ(ListFunc::Difference(Ints{}, Ints{1}), Ints{});
    EXPECT_EQ(ListFunc::Sum(Ints{}), 0);
    EXPECT_EQ(ListFunc::Sum(Ints{1, 2, 3}), 6);
    // Elements are subtracted pairwise up to the shorter list: 5 - 1 = 4 and 5 - 2 = 3. The third
    // 5 has no partner and is left out.
    EXPECT_EQ(ListFunc::Minus(Ints{5, 5, 5}, Ints{1, 2}), (Ints{4, 3}));
    EXPECT_EQ(ListFunc::FilterListZero(std::map<int, int>{{1, 0}, {2, 7}}), (Ints{7}));
}

TEST(TableList, MapReduceFilter) {
    const Ints list{1, 2, 3, 4};
    // A null list counts as empty. The cast gives the null pointer a list type, which a bare
    // nullptr lacks.
    EXPECT_TRUE(TableList::table_is_empty(static_cast<const Ints*>(nullptr)));
    EXPECT_TRUE(TableList::table_is_empty(Ints{}));
    EXPECT_FALSE(TableList::table_is_empty(list));
    // Cloning a map here yields a plain list of its values in key order, so 10 from key 1 comes
    // before 30 from key 3.
    EXPECT_EQ(TableList::Clone(std::map<int, int>{{3, 30}, {1, 10}}), (Ints{10, 30}));
    EXPECT_EQ(TableList::Map(list, [](int v) { return v * 10; }), (Ints{10, 20, 30, 40}));
    // A map function that gives none adds nothing.
    EXPECT_EQ(TableList::Map(list, [](int v) -> std::optional<int> {
                  if (v % 2) return std::nullopt;
                  return v;
              }),
              (Ints{2, 4}));
    // The element is passed first and the accumulator second. The steps 1, 12, 123, 1234 would
    // come out differently if the order of the walk or of the arguments changed.
    EXPECT_EQ(TableList::Reduce(list, [](int v, int acc) { return acc * 10 + v; }, 0), 1234);
    EXPECT_EQ(TableList::FilterTableList(list, [](int v) { return v > 2; }), (Ints{3, 4}));
}

TEST(TableList, FieldsByKey) {
    const std::vector<Row> rows{{1, "a"}, {2, "b"}, {3, "c"}};
    EXPECT_EQ(TableList::FilterAndMergeBy(rows, [](const Row& r) { return r.id != 2; }, &Row::name),
              (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(TableList::MergeBy(rows, &Row::id), (Ints{1, 2, 3}));
    // The second list holds field values, not rows; the member pointer tells which field is
    // compared with them.
    EXPECT_EQ(TableList::DifferenceFromList(rows, Ints{2}, &Row::id), (std::vector<Row>{{1, "a"}, {3, "c"}}));
    EXPECT_EQ(TableList::DifferenceFromList(rows, Ints{}, &Row::id), rows);
    EXPECT_EQ(TableList::DifferenceFromListAndMergeBy(rows, Ints{1, 3}, &Row::id), (Ints{2}));
}

TEST(TableList, FindAndIndex) {
    const Ints list{4, 5, 6};
    auto big = [](int v) { return v > 4; };
    EXPECT_EQ(TableList::Find(list, big), 5);
    EXPECT_EQ(TableList::Find(list, [](int v) { return v > 9; }), std::nullopt);
    EXPECT_EQ(TableList::FindIndex(list, big), 2);
    EXPECT_EQ(TableList::FindIndex(list, [](int) { return false; }), -1);
    EXPECT_TRUE(TableList::Exists(list, big));
    EXPECT_FALSE(TableList::Exists(Ints{}, big));
}

TEST(TableList, DeleteAllOrLast) {
    Ints all{1, 2, 1, 3, 1};
    TableList::Delete(all, 1);
    EXPECT_EQ(all, (Ints{2, 3}));
    Ints tail{1, 2, 1, 3};
    // Just the last match is removed, the 1 at position 3, whereas Delete above removes all of
    // them.
    TableList::DeleteFromTail(tail, 1);
    EXPECT_EQ(tail, (Ints{1, 2, 3}));
}

TEST(TableList, ReplaceOrAddById) {
    std::vector<Row> rows{{1, "a"}, {2, "b"}};
    // Id 2 is found, so its row is replaced where it stands. Id 9 is not found, so that row is
    // appended.
    TableList::ReplaceOrAddById(rows, Row{2, "B"}, &Row::id, 2);
    TableList::ReplaceOrAddById(rows, Row{9, "z"}, &Row::id, 9);
    EXPECT_EQ(rows, (std::vector<Row>{{1, "a"}, {2, "B"}, {9, "z"}}));
    EXPECT_EQ(TableList::Keys(std::map<int, int>{{4, 0}, {2, 0}}), (Ints{2, 4}));
}

}  // namespace
}  // namespace layer
