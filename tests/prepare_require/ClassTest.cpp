/*
 * Exercises the class kit and the module loader. Classes registered by macro are made through
 * GetIns, New or CreateByClass; those derived from Single also publish their newest instance in a
 * static Ins, which OnDestroy clears. The module tests count how often a load function runs and
 * check that unloading calls the reset function.
 */
#include <gtest/gtest.h>

#include "prepare_require/Base/Single.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/class.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

int constructed = 0;

class Counter : public Single<Counter> {
    LAYER_CLASS(Counter)
public:
    Counter() { ++constructed; }
};
LAYER_REGISTER_CLASS(Counter);

class Plain : public Object {
    LAYER_CLASS(Plain)
};
LAYER_REGISTER_CLASS(Plain);

class ClassKit : public ::testing::Test {
protected:
    // The count is shared by the tests, so it starts from 0 here; clearing InsOwner afterwards
    // keeps one test's instance from being found by the next.
    void SetUp() override { constructed = 0; }
    void TearDown() override { InsOwner::Clear(); }
};

TEST_F(ClassKit, GetInsConstructsOnceUntilDestroyed) {
    Counter* a = GetIns<Counter>();
    Counter* b = GetIns<Counter>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(constructed, 1);
    a->OnDestroy();
    EXPECT_EQ(Counter::Ins, nullptr);
    InsOwner::Collect();
    Counter* c = GetIns<Counter>();
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(constructed, 2);
    // Plain is registered but does not derive from Single, so GetIns has no instance to give.
    EXPECT_EQ(GetIns<Plain>(), nullptr);
}

TEST_F(ClassKit, SecondInstanceReplacesInsAndTheFirstStaysUsable) {
    Counter* first = New<Counter>();
    Counter* second = New<Counter>();
    // The first object is still read after this, so replacing Ins must not release it.
    EXPECT_EQ(Counter::Ins, second);
    EXPECT_EQ(first->ClassName(), "Counter");
    // Destroying the replaced one leaves the current Ins alone.
    first->OnDestroy();
    EXPECT_EQ(Counter::Ins, second);
}

TEST_F(ClassKit, CreateByClassFindsByNameAndReportsUnknownNames) {
    LogCapture log;
    Created c = CreateByClass("Counter");
    EXPECT_EQ(c.object, Counter::Ins);
    EXPECT_EQ(c.owned, nullptr);  // kept by InsOwner
    Created p = CreateByClass("Plain");
    ASSERT_NE(p.owned, nullptr);
    EXPECT_EQ(p.object->ClassName(), "Plain");
    Created none = CreateByClass("Nothing");
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), std::vector<std::string>{"CreateByClass error : class not exists Nothing"});
}

int loads = 0;
void CountLoad() {
    // Counted before the nested Require, so a second run of this function would show in loads.
    ++loads;
    ModuleLoader::Require("test/counted");  // requiring itself while loading runs once
}
void ResetLoad() { loads = 0; }
LAYER_MODULE("test/counted", &CountLoad, &ResetLoad);

TEST(ModuleLoaderTest, AModuleLoadedTwiceRunsOnce) {
    EXPECT_TRUE(ModuleLoader::Require("test/counted"));
    EXPECT_TRUE(ModuleLoader::Require("test/counted"));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(ModuleLoader::Require("test/not-there"));
    ModuleLoader::UnloadAll();
    // Back to 0 because UnloadAll ran ResetLoad.
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(ModuleLoader::IsLoaded("test/counted"));
}

}  // namespace
}  // namespace layer
