/*
 * Checks the transform wrapper that reaches child objects by path and fetches their components,
 * using a small tree of Root, panel and btnOk. The global node _t serves as the shared entry
 * point: called with a transform it takes a new target, and called without one it returns the
 * current target.
 */
#include <gtest/gtest.h>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/trans_vistor.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

class TransVistorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The module is loaded before _t is used, and UnloadAll in TearDown is the counterpart.
        ModuleLoader::Require("prepare_require/trans_vistor");
        root = Tavu::GameObject::Create("Root");
        panel = Tavu::GameObject::Create("panel", root.get());
        auto* ok = Tavu::GameObject::Create("btnOk", panel.get()).get();
        ok->AddComponent<Tavu::UI::UIText>()->text = "OK";
    }
    void TearDown() override {
        ModuleLoader::UnloadAll();
        Tavu::GameObject::DestroyAll();
        Tavu::GameObject::CollectDestroyed();
    }
    std::shared_ptr<Tavu::GameObject> root, panel;
};

TEST_F(TransVistorTest, WalksChildPathsAndGetsComponents) {
    auto node = _t(root->TransformRef())["panel/btnOk"];
    ASSERT_TRUE(node);
    EXPECT_EQ((*node)()->gameObject()->name(), "btnOk");
    auto* text = node->Get<Tavu::UI::UIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "OK");
    // Re-targeting the global node gives the same node back.
    EXPECT_EQ(&_t(panel->TransformRef()), &_t);
    // The call above moved the shared target from root to panel, and this one only reads it.
    EXPECT_EQ(_t(), panel->transform());
}

TEST_F(TransVistorTest, MissingChildLogsAndGivesNone) {
    LogCapture cap;
    EXPECT_FALSE(CreateTable(root->TransformRef())["panel/none"]);
    // The message names the starting object and the whole path asked for, not just the part that
    // failed.
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error), std::vector<std::string>{"not found Root (Transform) key:  panel/none"});
}

TEST_F(TransVistorTest, NodeWithoutTransform) {
    LogCapture cap;
    TransVistor empty;
    EXPECT_EQ(empty(), nullptr);
    EXPECT_EQ(empty.Get<Tavu::UI::UIText>(), nullptr);
    // A failed Get is recorded at Debug level, unlike a missing child, which is an Error.
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Debug), std::vector<std::string>{"Get error Tavu::UI::UIText"});
    EXPECT_FALSE(empty["a"]);
}

TEST_F(TransVistorTest, UnloadForgetsTheGlobalTarget) {
    _t(root->TransformRef());
    // TearDown unloads once more after this, so UnloadAll must accept being called twice.
    ModuleLoader::UnloadAll();
    EXPECT_EQ(_t(), nullptr);
}

}  // namespace
}  // namespace layer
