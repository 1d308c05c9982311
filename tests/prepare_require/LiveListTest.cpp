#include <gtest/gtest.h>

#include <vector>

#include "prepare_require/LiveList.h"

namespace layer {
namespace {

// An entry of a listener list: its target and a number to tell it by.
struct Entry {
    const void* owner;
    int id;
    [[nodiscard]] const void* Target() const { return owner; }
};

std::vector<int> Ids(const LiveList<Entry>& list) {
    std::vector<int> ids;
    list.Walk([&](const Entry& e) { ids.push_back(e.id); });
    return ids;
}

// Removals inside a walk take entries out under the cursor; the per-target
// index must still point at the right places after them, so the removals by
// target that follow (a row's teardown) find their own entries.
TEST(LiveList, RemovalsDuringAWalkKeepEveryTargetsEntriesFound) {
    int a = 0, b = 0, c = 0;
    LiveList<Entry> list;
    for (int i = 0; i < 9; ++i) list.Append({i % 3 == 0 ? &a : i % 3 == 1 ? &b : &c, i});

    std::vector<int> reached;
    list.Walk([&](const Entry& e) {
        reached.push_back(e.id);
        // At entry 4: one of a's before the cursor, one of c's behind it.
        if (e.id == 4) {
            list.RemoveFirstOf(&a, [](const Entry& x) { return x.id == 0; });
            list.RemoveFirstOf(&c, [](const Entry& x) { return x.id == 8; });
        }
    });
    // Entry 0 went before the cursor, so entry 5 moved into its place and is
    // passed over; entry 8 went before it was reached.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    EXPECT_TRUE(list.RemoveFirstOf(&c, [](const Entry& x) { return x.id == 5; }));
    EXPECT_EQ(list.RemoveAllOf(&b, [](const Entry&) { return true; }), 3u);
    EXPECT_FALSE(list.RemoveFirstOf(&a, [](const Entry& x) { return x.id == 0; }));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 6}));
}

// A walk whose call takes out every entry of a target, the one under the
// cursor among them, and a nested walk that removes too.
TEST(LiveList, ATargetTakenOutInsideNestedWalksLeavesTheOthersIndexed) {
    int a = 0, b = 0;
    LiveList<Entry> list;
    for (int i = 0; i < 6; ++i) list.Append({i % 2 == 0 ? &a : &b, i});

    list.Walk([&](const Entry& e) {
        if (e.id != 2) return;
        list.Walk([&](const Entry& inner) {
            if (inner.id == 5) list.RemoveFirstOf(&b, [](const Entry& x) { return x.id == 5; });
        });
        list.RemoveAllOf(&a, [](const Entry&) { return true; });
    });
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
    list.Append({&a, 6});
    EXPECT_TRUE(list.RemoveFirstOf(&b, [](const Entry& x) { return x.id == 3; }));
    EXPECT_TRUE(list.RemoveFirstOf(&a, [](const Entry& x) { return x.id == 6; }));
    EXPECT_EQ(Ids(list), (std::vector<int>{1}));
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace layer
