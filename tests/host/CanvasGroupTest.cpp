#include <gtest/gtest.h>

#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UIEventListener.h"
#include "support/LayerFixture.h"

namespace layer {
namespace {

class CanvasGroupTest : public LayerFixture {};

// A group above a button multiplies its opacity and, switched to let touches
// through (or not interactable), keeps the button from taking any.
TEST_F(CanvasGroupTest, AGroupDimsItsSubtreeAndSwitchesItsTouches) {
    auto outer = Tavu::GameObject::Create("outer");
    auto inner = Tavu::GameObject::Create("inner", outer.get());
    auto button = Tavu::GameObject::Create("button", inner.get());
    int clicks = 0;
    Tavu::UIEventListener::Get(button.get())->OnClick([&](Tavu::UIEventListener*) { ++clicks; });
    auto* a = outer->AddComponent<Tavu::UI::CanvasGroup>();
    auto* b = inner->AddComponent<Tavu::UI::CanvasGroup>();
    a->alpha = 0.5;
    b->alpha = 0.5;
    EXPECT_DOUBLE_EQ(Tavu::UI::CanvasGroup::EffectiveAlpha(button.get()), 0.25);

    auto* l = button->GetComponent<Tavu::UIEventListener>();
    EXPECT_TRUE(l->Click());
    a->blocksRaycasts = false;
    EXPECT_FALSE(l->Click());
    a->blocksRaycasts = true;
    b->interactable = false;
    EXPECT_FALSE(l->Click());
    b->interactable = true;
    EXPECT_TRUE(l->Click());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace layer
