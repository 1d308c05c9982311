/*
 * Checks a queue, a stack and the end marker of their node type. Taking from an empty container
 * gives nullopt instead of failing, and the Drain helpers rely on this to empty a container and
 * return its elements in the order they came out. Draining consumes the container, so copies and
 * counts that matter are taken first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/tavu/JTemp/JQueue.h"
#include "util/tavu/JTemp/JStack.h"

namespace layer {
namespace {

template <typename T>
std::vector<T> Drain(JQueue<T>& q) {
    // The loop tests the optional and not the element, so a stored 0 or null does not end it
    // early.
    std::vector<T> out;
    while (auto e = q.DeQueue()) out.push_back(*e);
    return out;
}
template <typename T>
std::vector<T> Drain(JStack<T>& s) {
    std::vector<T> out;
    while (auto e = s.Pop()) out.push_back(*e);
    return out;
}

TEST(JQueue, EmptyQueueGivesNoneAndStaysEmpty) {
    JQueue<int> q;
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.Front(), std::nullopt);
    EXPECT_EQ(q.DeQueue(), std::nullopt);
    // Taking from the empty queue must not push the count below zero.
    EXPECT_EQ(q.count(), 0);
    EXPECT_TRUE(q.IsEmpty());
}

TEST(JQueue, FirstInFirstOutWithCounts) {
    JQueue<int> q;
    std::vector<int> counts;
    for (int v : {1, 2, 3}) {
        q.EnQueue(v);
        counts.push_back(q.count());
    }
    EXPECT_EQ(q.DeQueue(), 1);
    counts.push_back(q.count());
    EXPECT_EQ(q.DeQueue(), 2);
    counts.push_back(q.count());
    q.EnQueue(4);
    counts.push_back(q.count());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 1, 2}));
    EXPECT_EQ(Drain(q), (std::vector<int>{3, 4}));
}

TEST(JQueue, AfterTheLastDequeueANewElementIsFrontAndRear) {
    JQueue<std::string> q;
    q.EnQueue("a");
    EXPECT_EQ(q.DeQueue(), "a");
    // If the rear still pointed at the removed "a", this element would be linked behind it and
    // Front would not find it. Adding "c" then checks that "b" became the rear as well.
    q.EnQueue("b");
    EXPECT_EQ(q.Front(), "b");
    q.EnQueue("c");
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"b", "c"}));
}

TEST(JQueue, CloneLeavesTheOriginalUntouched) {
    JQueue<int> q;
    for (int v : {1, 2, 3}) q.EnQueue(v);
    JQueue<int> copy = q.Clone();
    EXPECT_EQ(Drain(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(q.count(), 3);
    JQueue<int> moved = std::move(q);
    EXPECT_TRUE(q.IsEmpty());  // NOLINT: a moved-from queue is empty and usable
    // The two queues must share no nodes after the move: 9 turns up in q alone, and moved still
    // holds 1, 2, 3.
    q.EnQueue(9);
    EXPECT_EQ(Drain(moved), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Drain(q), std::vector<int>{9});
}

TEST(JQueue, MakeEmptyDropsEverything) {
    JQueue<int> q;
    q.EnQueue(1);
    q.EnQueue(2);
    q.MakeEmpty();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.count(), 0);
    q.EnQueue(3);
    EXPECT_EQ(Drain(q), std::vector<int>{3});
}

TEST(JQueue, AnAbsentElementCanBeStored) {
    int x = 0;
    JQueue<int*> q;
    q.EnQueue(nullptr);
    q.EnQueue(&x);
    EXPECT_FALSE(q.IsEmpty());
    // The optional holds a null pointer, which differs from nullopt: an element is there and its
    // value is null. Callers must test the optional, not the pointer, to detect an empty queue.
    EXPECT_EQ(q.Front(), std::optional<int*>(nullptr));
    EXPECT_EQ(q.DeQueue(), std::optional<int*>(nullptr));
    EXPECT_EQ(q.DeQueue(), &x);
}

TEST(JStack, LastInFirstOutReversalAndClone) {
    JStack<int> s;
    EXPECT_EQ(s.Pop(), std::nullopt);
    EXPECT_EQ(s.Top(), std::nullopt);
    for (int v : {1, 2, 3}) s.Push(v);
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(s.Top(), 3);
    // Both copies are made before s is drained, and s still gives 3, 2, 1 afterwards, so neither
    // call disturbs it.
    JStack<int> reversed = s.Reversal();
    JStack<int> cloned = s.Clone();
    EXPECT_EQ(Drain(s), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.Pop(), std::nullopt);
    EXPECT_EQ(Drain(reversed), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Drain(cloned), (std::vector<int>{3, 2, 1}));
}

TEST(JQSNode, SharedEndMarker) {
    auto* nil = JQSNode<int>::NilNode();
    EXPECT_TRUE(nil->IsNilNode());
    // The marker links to itself, so a walk that goes past the end stays on it and never meets a
    // null pointer.
    EXPECT_EQ(nil->Next, nil);
    JQSNode<int> node(5);
    EXPECT_EQ(node.Next, nil);
    EXPECT_FALSE(node.IsNilNode());
    // This call hands over a node that links to itself and that the caller must delete; the shared
    // marker above is not the test's to delete.
    auto* sentinel = JQSNode<int>::MakeEmptyNode();
    EXPECT_EQ(sentinel->Next, sentinel);
    delete sentinel;
}

}  // namespace
}  // namespace layer
