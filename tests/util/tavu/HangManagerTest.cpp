/*
 * Checks a list of polled waits: each entry pairs a condition with an action, and HangUpdate runs
 * the actions whose condition holds, in the order registered, and drops their entries. Waiter
 * supplies both functions and can add or remove another waiter from inside its action, which is
 * how the tests change the list during a pass. The shared log shows order, skips and repeats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prepare_require/class.h"
#include "support/LogCapture.h"
#include "util/tavu/HangManager.h"

namespace layer {
namespace {

// The delegates bind the address of the Waiter, so it has to stay in place while its entry is
// listed. The tests register named locals only after Make has returned them.
struct Waiter {
    HangManager* hang = nullptr;
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool ready = false;
    Waiter* spawn = nullptr;   // added by the action
    Waiter* victim = nullptr;  // removed by the action
    bool Ready() const { return ready; }
    void Act() {
        log->push_back(name);
        if (spawn) spawn->Register();
        if (victim) victim->Unregister();
    }
    void Register() {
        hang->AddHangAction(Delegate<bool()>::Bind<&Waiter::Ready>(this), Delegate<void()>::Bind<&Waiter::Act>(this), this);
    }
    void Unregister() {
        // Builds the delegates anew: removal compares what they are bound to, so no handle from
        // Register has to be kept.
        hang->RemoveHangAction(Delegate<bool()>::Bind<&Waiter::Ready>(this), Delegate<void()>::Bind<&Waiter::Act>(this),
                               this);
    }
};

class HangManagerTest : public ::testing::Test {
protected:
    void SetUp() override { hang = New<HangManager>(); }
    void TearDown() override { InsOwner::Clear(); }
    Waiter Make(std::string name, bool ready) {
        Waiter w;
        w.hang = hang;
        w.log = &log;
        w.name = std::move(name);
        w.ready = ready;
        return w;
    }
    HangManager* hang = nullptr;
    std::vector<std::string> log;
};

TEST_F(HangManagerTest, IsTheSingleton) {
    EXPECT_EQ(HangManager::Ins, hang);
    EXPECT_EQ(GetIns<HangManager>(), hang);
    // OnDestroy empties the static slot, so code that goes through Ins has to expect null
    // afterwards.
    hang->OnDestroy();
    EXPECT_EQ(HangManager::Ins, nullptr);
}

TEST_F(HangManagerTest, ReadyEntriesRunOnceInOrderAndGo) {
    Waiter a = Make("a", true), b = Make("b", false), c = Make("c", true), d = Make("d", true);
    a.Register();
    b.Register();
    c.Register();
    d.Register();  // c and d stand next to each other: both run in the pass
    hang->HangUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(hang->HangItemCount(), 1u);
    // Nothing new is logged: a, c and d left the list with their first run, and b is still not
    // ready.
    hang->HangUpdate();
    EXPECT_EQ(log.size(), 3u);
    b.ready = true;
    hang->HangUpdate();
    EXPECT_EQ(log.back(), "b");
    EXPECT_EQ(hang->HangItemCount(), 0u);
}

TEST_F(HangManagerTest, EntryAddedByAnActionIsPolledInTheSamePass) {
    Waiter late = Make("late", true);
    Waiter a = Make("a", true);
    a.spawn = &late;
    a.Register();
    // The pass does not stop at the number of entries it began with, so late runs without waiting
    // for another update.
    hang->HangUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(hang->HangItemCount(), 0u);
}

TEST_F(HangManagerTest, AnActionRemovingAnEarlierEntryDoesNotSkipOrRepeat) {
    Waiter a = Make("a", false), b = Make("b", true), c = Make("c", true);
    b.victim = &a;
    a.Register();
    b.Register();
    c.Register();
    // Removing a while b runs moves b and c one place forward. The pass has to follow that shift,
    // or it would step over c or run b again.
    hang->HangUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(hang->HangItemCount(), 0u);
}

TEST_F(HangManagerTest, RemoveMatchesAllThreeMembers) {
    Waiter a = Make("a", true);
    a.Register();
    // Registering the same entry twice keeps both copies.
    a.Register();
    // Both functions match but the owner does not, so nothing goes; the full match below removes
    // both copies in one call.
    hang->RemoveHangAction(Delegate<bool()>::Bind<&Waiter::Ready>(&a), Delegate<void()>::Bind<&Waiter::Act>(&a), nullptr);
    EXPECT_EQ(hang->HangItemCount(), 2u);
    a.Unregister();
    EXPECT_EQ(hang->HangItemCount(), 0u);
}

TEST_F(HangManagerTest, EmptyFunctionsAreRefused) {
    LogCapture cap;
    hang->AddHangAction({}, {}, nullptr);
    EXPECT_EQ(hang->HangItemCount(), 0u);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace layer
