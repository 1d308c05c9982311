// A list's move to a cell, and the animator's enabled switch.
#include <gtest/gtest.h>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/ScrollList.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// Checks a scroll list's jumps and an animator's enabled switch against prefabs built from a small
// text catalogue. The list creates its cells from a prefab naming this probe class, and each fill
// appends its index to a static list, so the tests can see which cells were filled and in what
// order. The animator test steps frames by hand and compares playback time before and after
// switching.
class MoveProbeCell : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(MoveProbeCell)
public:
    static inline std::vector<int> filled;
    void ScrollCellIndex(int index0, int) override { filled.push_back(index0); }
};
LAYER_REGISTER_CLASS(MoveProbeCell);

constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/move_cell" binder: "ScriptEnvoy" class_name: "MoveProbeCell" }
prefabs { path: "prefabs/test/animated"
          children { name: "lock" clips { name: "shake" length: 0.5 } } }
)";

class ListMoveAnimatorSwitch : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        // The record is static and outlives a test, so it is emptied before each one.
        MoveProbeCell::filled.clear();
    }
};

TEST_F(ListMoveAnimatorSwitch, AMoveGoesToTheCellAndFillsOnlyTheCellsItBringsIntoView) {
    auto root = Tavu::GameObject::Create("list");
    auto* list = root->AddComponent<Tavu::ScrollList>();
    list->cellPrefab = "prefabs/test/move_cell";
    list->SetListItemCount(10);
    EXPECT_EQ(MoveProbeCell::filled.size(), 10u);

    // Every cell in view: only the position changes, nothing is filled.
    list->SetVerticalNormalizedPosition(0.25);
    MoveProbeCell::filled.clear();
    list->MoveToItemByIndex(0, 0);
    EXPECT_EQ(list->normalizedPosition().y, 1);
    EXPECT_TRUE(MoveProbeCell::filled.empty());
    ASSERT_TRUE(list->lastMove.has_value());
    EXPECT_EQ(list->lastMove->index0, 0);

    // A narrowed view starts at the cell; the cells new to it are filled once.
    list->SetViewWindow(6, 3);
    MoveProbeCell::filled.clear();
    list->MoveToItemByIndex(4, 0);
    EXPECT_EQ(list->ShownIndexes(), (std::vector<int>{4, 5, 6}));
    // Cell 6 was already in view, so only 4 and 5 are filled.
    EXPECT_EQ(MoveProbeCell::filled, (std::vector<int>{4, 5}));
    list->MoveToItemByIndex(99, 0);  // held to the last item
    EXPECT_EQ(list->lastMove->index0, 9);
    // Vertical position runs from 1 at the first item down to 0 at the last.
    EXPECT_EQ(list->normalizedPosition().y, 0);
}

TEST_F(ListMoveAnimatorSwitch, ADisabledAnimatorHoldsItsStateUntilEnabled) {
    auto* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/animated", nullptr);
    auto* animator = g->FindChild("lock")->GetComponent<Tavu::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->SetEnabled(false);
    animator->Play("shake", 0, 0);
    // One second is twice the clip's 0.5 s, so an animator that advanced would show it.
    for (int i = 0; i < 60; ++i) Tavu::Engine::Frame(1.0 / 60);
    EXPECT_EQ(animator->CurrentState(), "shake");
    EXPECT_EQ(animator->NormalizedTime(), 0) << "a disabled animator does not advance";

    animator->SetEnabled(true);
    Tavu::Engine::Frame(0.25);
    Tavu::Engine::Frame(0.1);
    // At most 0.35 s of 0.5 s has been played.
    EXPECT_TRUE(animator->IsPlaying());
    animator->SetEnabled(false);
    const double held = animator->NormalizedTime();
    // This frame alone outlasts the clip, so any advance while disabled would change the held
    // time.
    Tavu::Engine::Frame(1);
    EXPECT_EQ(animator->NormalizedTime(), held);
    animator->SetEnabled(true);
    Tavu::Engine::Frame(1);
    // Once enabled again, the same one-second step carries the clip past its end.
    EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
}  // namespace layer
