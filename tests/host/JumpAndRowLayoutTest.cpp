// The jump tween (rising by its power over the straight way, landing exactly
// on its end, gone with its target) and the row layout (a node's width from
// its live, active children, settled at the end of the frame they change in).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/Engine.h"
#include "host/Tavu/JumpTween.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/UI/RowLayout.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

class JumpAndRowLayoutTest : public HostFixture {
protected:
    static void Frames(int n) { Tavu::Engine::Frames(n, 1.0 / 60); }
    static Tavu::GameObject* Child(Tavu::GameObject* parent, double width) {
        Tavu::GameObject* g = Tavu::GameObject::Create("cell", parent).get();
        g->transform()->sizeDelta.x = width;
        return g;
    }
};

TEST_F(JumpAndRowLayoutTest, AJumpRisesByItsPowerHalfwayAndLandsOnItsEnd) {
    auto parent = Tavu::GameObject::Create("group");
    parent->transform()->localScale = {2, 2, 1};
    Tavu::GameObject* item = Tavu::GameObject::Create("item", parent.get()).get();
    item->transform()->SetPosition({10, 0, 0});
    int done = 0;
    Tavu::DOJump(item->transform(), {50, 20, 0}, 2, 1, 0.8)->OnComplete([&] { ++done; });
    Frames(24);  // 0.4 s: halfway along, at the top of the one jump
    EXPECT_NEAR(item->transform()->position().x, 30, 1e-6);
    EXPECT_NEAR(item->transform()->position().y, 10 + 2, 1e-6);
    Frames(24);
    EXPECT_EQ(item->transform()->position(), (Tavu::Vector3{50, 20, 0})) << "world position, whatever the parent's scale";
    EXPECT_EQ(done, 1);
}

TEST_F(JumpAndRowLayoutTest, SeveralJumpsTouchTheLineBetweenThemAndAJumpWhoseTargetGoesEndsSilently) {
    auto g = Tavu::GameObject::Create("item");
    Tavu::DOJump(g->transform(), {40, 0, 0}, 5, 2, 1.0);
    Frames(30);  // the end of the first jump
    EXPECT_NEAR(g->transform()->position().x, 20, 1e-6);
    EXPECT_NEAR(g->transform()->position().y, 0, 1e-6);

    auto other = Tavu::GameObject::Create("other");
    int done = 0;
    Tavu::Tween::Ptr jump = Tavu::DOJump(other->transform(), {1, 1, 0}, 1, 0, 0.5);
    jump->OnComplete([&] { ++done; });
    Frames(3);
    other->Destroy();
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(jump->IsActive());
}

TEST_F(JumpAndRowLayoutTest, ARowIsAsWideAsItsLiveActiveChildrenFromTheEndOfTheFrameTheyChangeIn) {
    auto row = Tavu::GameObject::Create("row");
    auto* layout = row->AddComponent<Tavu::UI::RowLayout>();
    layout->paddingLeft = 5;
    layout->paddingRight = 7;
    layout->spacing = 10;
    Child(row.get(), 100);
    Tavu::GameObject* second = Child(row.get(), 50);
    EXPECT_EQ(row->transform()->sizeDelta.x, 0) << "not before the frame ends";
    Frames(1);
    EXPECT_EQ(row->transform()->sizeDelta.x, 5 + 100 + 10 + 50 + 7);

    second->SetActive(false);
    Frames(1);
    EXPECT_EQ(row->transform()->sizeDelta.x, 5 + 100 + 7);
    second->SetActive(true);
    Child(row.get(), 30);
    Frames(1);
    EXPECT_EQ(row->transform()->sizeDelta.x, 5 + 100 + 10 + 50 + 10 + 30 + 7);

    // Destroyed children stop counting at once, before they are released.
    const std::vector<std::shared_ptr<Tavu::GameObject>> children = row->children();
    for (const auto& child : children) child->Destroy();
    Frames(1);
    EXPECT_EQ(row->transform()->sizeDelta.x, 5 + 7);
}

TEST_F(JumpAndRowLayoutTest, AnInnerRowIsSettledBeforeTheRowHoldingItAndTheCatalogueSetsARow) {
    Catalogue(R"(prefabs {
      path: "prefabs/test/rows"
      children {
        name: "outer"
        horizontal_layout { spacing: 4 }
        children { name: "inner" horizontal_layout { padding_left: 1 padding_right: 1 spacing: 2 } }
        children { name: "fixed" rect_size { width: 10 height: 10 } }
      }
    })");
    Tavu::GameObject* root = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/rows", nullptr);
    ASSERT_NE(root, nullptr);
    Tavu::GameObject* inner = root->FindPath("outer/inner");
    ASSERT_NE(inner->GetComponent<Tavu::UI::RowLayout>(), nullptr);
    Child(inner, 20);
    Child(inner, 20);
    Frames(1);
    EXPECT_EQ(inner->transform()->sizeDelta.x, 1 + 20 + 2 + 20 + 1);
    EXPECT_EQ(root->FindPath("outer")->transform()->sizeDelta.x, 44 + 4 + 10) << "in the same frame";
}

// A row still alive when the process exits (held by a static, as a session
// left running holds its scene) is destroyed after the static lists made
// after it; it unregisters without touching a list that has gone.
TEST_F(JumpAndRowLayoutTest, ARowAliveAtProcessExitIsDestroyedCleanly) {
    // A fresh process, so the row registry is made after the holder below.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::shared_ptr<Tavu::GameObject> held;
            held = Tavu::GameObject::Create("row");
            held->AddComponent<Tavu::UI::RowLayout>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace layer
