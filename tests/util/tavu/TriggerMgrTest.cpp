/*
 * Checks a static event bus: who is called, in what order, with which arguments, and what is
 * logged when a removal finds nothing. Listener callbacks append to the fixture's log, so a
 * delivery is read back as a list of strings. The fixture loads the module before each of its
 * tests and unloads everything afterwards, since callbacks bound to a test's locals must not
 * outlive it. The table tests run without the fixture and do their own loading.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {
namespace {

using Cb = TriggerMgr::Callback;

// A listener that records its name and what it was given, and may change the
// bus while it is called.
struct Listener {
    // Borrowed from the fixture and written on each call, so it must be set before a delivery;
    // Make does that.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // Used for changes made during a call. It must equal the number the listener is registered
    // under, or removeSelf finds nothing to remove.
    int event = 500;
    // Added on each call, not just the first, so a second delivery would register it again.
    Listener* toAdd = nullptr;
    bool removeSelf = false;

    // Logs before touching the bus. Arguments 1, "x", 2.5 give "a:1:x:2.5"; no arguments give the
    // bare name.
    void On(const Values& args) {
        std::string entry = name;
        for (const auto& a : args) entry += ":" + a.ToText();
        log->push_back(entry);
        if (removeSelf) TriggerMgr::RemoveTrigger(event, Me());
        if (toAdd) TriggerMgr::AddTrigger(event, toAdd->Me());
    }
    void Bare() { log->push_back(name + "()"); }
    // Reads by position and ignores the rest; a position past the end reads as "nil".
    void Two(const Values& args) { log->push_back(name + TriggerArg(args, 0).ToText() + TriggerArg(args, 1).ToText()); }
    // Two calls on one object give equal callbacks, which is how a removal finds an earlier
    // registration. The object's address is bound, so it must stay in place while registered.
    Cb Me() { return Cb::Bind<&Listener::On>(this); }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { ModuleLoader::Require("util/tavu/TriggerMgr"); }
    void TearDown() override { ModuleLoader::UnloadAll(); }
    // Safe to return by value because nothing is bound yet; call Me() only on the object that is
    // kept.
    Listener Make(std::string name) {
        Listener l;
        l.log = &log;
        l.name = std::move(name);
        return l;
    }
    std::vector<std::string> log;
};

TEST_F(TriggerTest, DeliversInRegistrationOrderWithTheArguments) {
    Listener a = Make("a"), b = Make("b");
    TriggerMgr::AddTrigger(500, a.Me());
    TriggerMgr::AddTrigger(500, b.Me());
    TriggerMgr::Trigger(500, {1, "x", 2.5});
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1:x:2.5", "b:1:x:2.5", "a", "b"}));
}

// From {416, 1, 2} Two takes 416 and 1, hence "a4161"; from {7} it gets 7 and a missing second
// argument, hence "a7nil".
TEST_F(TriggerTest, ListenersMayTakeFewerOrMoreArguments) {
    Listener a = Make("a");
    TriggerMgr::AddTrigger(Enum::TriggerMgr::RedDotRefresh, Cb::Bind<&Listener::Bare>(&a));
    TriggerMgr::AddTrigger(Enum::TriggerMgr::RedDotRefresh, Cb::Bind<&Listener::Two>(&a));
    TriggerMgr::Trigger(Enum::TriggerMgr::RedDotRefresh, {416, 1, 2});
    TriggerMgr::Trigger(Enum::TriggerMgr::RedDotRefresh, {7});
    EXPECT_EQ(log, (std::vector<std::string>{"a()", "a4161", "a()", "a7nil"}));
}

TEST_F(TriggerTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    Listener a = Make("a");
    TriggerMgr::AddTrigger(500, a.Me());
    TriggerMgr::AddTrigger(500, a.Me());
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log.size(), 2u);
    TriggerMgr::RemoveTrigger(500, a.Me());
    TriggerMgr::Trigger(500);
    // Two calls from the first delivery plus one from the registration that is left.
    EXPECT_EQ(log.size(), 3u);
}

// The walk goes by position. Once a, at 0, removes itself, b takes position 0 while the walk moves
// on to 1, which is now c. The next delivery starts from the shortened list and reaches both.
TEST_F(TriggerTest, SelfRemovalSkipsTheNextListener) {
    Listener a = Make("a"), b = Make("b"), c = Make("c");
    a.removeSelf = true;
    for (Listener* l : {&a, &b, &c}) TriggerMgr::AddTrigger(500, l->Me());
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
}

TEST_F(TriggerTest, ListenerAddedDuringDeliveryIsCalledInIt) {
    Listener a = Make("a"), b = Make("b"), c = Make("c");
    a.toAdd = &c;
    TriggerMgr::AddTrigger(500, a.Me());
    TriggerMgr::AddTrigger(500, b.Me());
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// Enough listeners added during a call to move the list: the walk goes on
// from where it was and reaches every one of them.
TEST_F(TriggerTest, AListListenersGrowWhileItIsWalkedIsWalkedToItsNewEnd) {
    // Sized once before any address is bound, so the 64 listeners never move.
    std::vector<Listener> added(64);
    for (std::size_t i = 0; i < added.size(); ++i) added[i] = Make("n" + std::to_string(i));
    struct Grower {
        std::vector<Listener>* added;
        void On(const Values&) {
            for (auto& l : *added) TriggerMgr::AddTrigger(500, l.Me());
        }
    } grower{&added};
    Listener first = Make("first");
    TriggerMgr::AddTrigger(500, first.Me());
    TriggerMgr::AddTrigger(500, Cb::Bind<&Grower::On>(&grower));
    TriggerMgr::Trigger(500);
    // Grower logs nothing itself and runs once, so there is one entry from first and 64 from the
    // added ones.
    ASSERT_EQ(log.size(), 1 + added.size());
    EXPECT_EQ(log.front(), "first");
    EXPECT_EQ(log.back(), "n63");
}

// Between deliveries: the rest keep their order, a pair added again goes to
// the end, and the list's size and positions read as if closed up at once.
TEST_F(TriggerTest, RemovalsBetweenDeliveriesKeepTheOrderOfTheRest) {
    Listener a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
    // The list goes a b c d b, then a c d b, then a d b, and ends as a d b c.
    for (Listener* l : {&a, &b, &c, &d, &b}) TriggerMgr::AddTrigger(500, l->Me());
    TriggerMgr::RemoveTrigger(500, b.Me());  // the first of b's two
    TriggerMgr::RemoveTrigger(500, c.Me());
    TriggerMgr::AddTrigger(500, c.Me());
    ASSERT_EQ(TriggerMgr::ListOf(500)->size(), 4u);
    EXPECT_EQ((*TriggerMgr::ListOf(500))[1].callback, d.Me());
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "b", "c"}));
}

// An existing list without the callback and a number without a list give different messages.
// Neither changes what is registered.
TEST_F(TriggerTest, RemovalErrors) {
    Listener a = Make("a"), other = Make("other");
    LogCapture cap;
    TriggerMgr::RemoveTrigger(9, a.Me());    // the host's list exists from load
    TriggerMgr::RemoveTrigger(101, a.Me());  // never listened to
    TriggerMgr::AddTrigger(500, a.Me());
    TriggerMgr::RemoveTrigger(500, other.Me());  // same function, another target
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"TriggerMgr.RemoveTrigger error, _callback not exists 9 size: 0 0",
                                        "TriggerMgr.RemoveTrigger error,_list not exists 101",
                                        "TriggerMgr.RemoveTrigger error, _callback not exists 500 size: 1 1"}));
    TriggerMgr::Trigger(500);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

// A free function has no target to carry state, so its calls are counted here; the test resets the
// count before relying on it.
int free_calls = 0;
void FreeListener() { ++free_calls; }

TEST_F(TriggerTest, RemoveByTargetAcrossEvents) {
    Listener a = Make("a"), b = Make("b");
    TriggerMgr::AddTrigger(10, a.Me());
    TriggerMgr::AddTrigger(155, a.Me());
    TriggerMgr::AddTrigger(170, a.Me());
    TriggerMgr::AddTrigger(170, b.Me());
    TriggerMgr::AddTrigger(170, Cb::Bind<&FreeListener>());
    LogCapture cap;
    // Removes a from all three events in one call, while b and the free function on 170 stay.
    TriggerMgr::RemoveTriggerByTarget(&a);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Info), std::vector<std::string>{"RemoveTriggerByTarget count: 3"});
    free_calls = 0;
    TriggerMgr::Trigger(170);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    EXPECT_EQ(free_calls, 1);
    // No target: every listener without one.
    TriggerMgr::RemoveTriggerByTarget(nullptr);
    TriggerMgr::Trigger(170);
    EXPECT_EQ(free_calls, 1);
    EXPECT_EQ(TriggerMgr::ListOf(155)->size(), 0u);  // emptied lists stay
}

// Neither triggering an unknown number nor adding an empty callback creates a list; only the
// second is reported.
TEST_F(TriggerTest, UnknownNumbersAndEmptyCallbacks) {
    LogCapture cap;
    TriggerMgr::Trigger(12345, {1});
    EXPECT_TRUE(cap.records.empty());
    EXPECT_EQ(TriggerMgr::ListOf(12345), nullptr);
    TriggerMgr::AddTrigger(500, Cb{});
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error), std::vector<std::string>{"TriggerMgr.AddTrigger error, callback is nil 500"});
    EXPECT_EQ(TriggerMgr::ListOf(500), nullptr);
}

struct Nested {
    std::vector<std::string>* log;
    void Outer() {
        log->push_back("outer-begin");
        TriggerMgr::Trigger(601);
        log->push_back("outer-end");
    }
    void Inner() { log->push_back("inner"); }
    void Throw() { throw std::runtime_error("listener failed"); }
};

TEST_F(TriggerTest, NestedDeliveryCompletesFirstAndErrorsReachTheCaller) {
    Nested n{&log};
    TriggerMgr::AddTrigger(600, Cb::Bind<&Nested::Outer>(&n));
    TriggerMgr::AddTrigger(601, Cb::Bind<&Nested::Inner>(&n));
    TriggerMgr::Trigger(600);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
    log.clear();
    TriggerMgr::AddTrigger(602, Cb::Bind<&Nested::Throw>(&n));
    TriggerMgr::AddTrigger(602, Cb::Bind<&Nested::Inner>(&n));
    // The exception leaves Trigger at the first listener, so Inner, registered behind it, is never
    // reached.
    EXPECT_THROW(TriggerMgr::Trigger(602), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

// Sets drop repeats, so a number or name used twice would lower its count.
TEST(TriggerTable, SixtySixDistinctEntriesWithTheHostNumbers) {
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const auto& e : Enum::kTriggerTable) {
        ids.insert(static_cast<int>(e.id));
        names.insert(e.name);
    }
    EXPECT_EQ(ids.size(), 66u);
    EXPECT_EQ(names.size(), 66u);
    EXPECT_EQ(static_cast<int>(Enum::TriggerMgr::OnSceneLoadedBegin), 9);
    EXPECT_EQ(static_cast<int>(Enum::TriggerMgr::OnSceneLoadedEnd), 10);
    EXPECT_EQ(static_cast<int>(Enum::TriggerMgr::OnViewLoadedBegin), 15);
    EXPECT_EQ(static_cast<int>(Enum::TriggerMgr::OnViewLoadedEnd), 16);
    EXPECT_EQ(static_cast<int>(Enum::TriggerMgr::OnEntrustRefuse), 231);
}

TEST(TriggerTable, LoadingChecksForRepeatedNumbers) {
    // Must exist before Require, or errors logged while loading would be missed.
    LogCapture cap;
    ModuleLoader::Require("util/tavu/TriggerMgr");
    EXPECT_TRUE(cap.Messages(Tavu::LogLevel::Error).empty());
    for (int id : {9, 10, 15, 16}) EXPECT_NE(TriggerMgr::ListOf(id), nullptr) << id;
    ModuleLoader::UnloadAll();
    EXPECT_EQ(TriggerMgr::ListOf(9), nullptr);

    // BuildPot stands at positions 0, 2 and 3. Each occurrence after the first is reported, giving
    // two messages, and AddProduction gives none.
    const Enum::TriggerEntry faulty[] = {{"A", Enum::TriggerMgr::BuildPot},
                                         {"B", Enum::TriggerMgr::AddProduction},
                                         {"C", Enum::TriggerMgr::BuildPot},
                                         {"D", Enum::TriggerMgr::BuildPot}};
    TriggerMgr::CheckRepeated(faulty);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"error: type repeated 130", "error: type repeated 130"}));
}

}  // namespace
}  // namespace layer
