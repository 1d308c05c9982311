// A group's opacity fading over frame time (its completion only while the
// group lives), a picture cleared by an empty path, and a size fitter that
// takes its text's size from the text metric.
#include <gtest/gtest.h>

#include "host/Engine.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UISizeFitter.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

class GroupFadeAndFitTest : public HostFixture {
protected:
    static void Frames(int n) { Tavu::Engine::Frames(n, 1.0 / 60); }
};

TEST_F(GroupFadeAndFitTest, AGroupFadesOverItsTimeAndCompletesOnce) {
    auto g = Tavu::GameObject::Create("group");
    auto* group = g->AddComponent<Tavu::UI::CanvasGroup>();
    group->alpha = 0;
    int done = 0;
    Tavu::DOFade(group, 0.8, 0.5)->OnComplete([&] { ++done; });
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.4, 1e-9);
    EXPECT_EQ(done, 0);
    Frames(15);
    EXPECT_DOUBLE_EQ(group->alpha, 0.8);
    EXPECT_EQ(done, 1);
    Frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(GroupFadeAndFitTest, AFadeWhoseGroupIsDestroyedEndsWithoutItsCompletion) {
    auto g = Tavu::GameObject::Create("group");
    int done = 0;
    Tavu::Tween::Ptr fade = Tavu::DOFade(g->AddComponent<Tavu::UI::CanvasGroup>(), 0, 0.2);
    fade->OnComplete([&] { ++done; });
    Frames(3);
    g->Destroy();
    Frames(30);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(fade->IsActive());
}

// A layout's tween is kept between its plays; once its object is gone nothing
// can play it again, and the next tween started takes it off the host's list
// (a long session would otherwise keep every one).
TEST_F(GroupFadeAndFitTest, AKeptTweenOfADestroyedObjectLeavesTheTweenList) {
    const std::size_t before = Tavu::Tween::ActiveCount();
    auto g = Tavu::GameObject::Create("slide");
    auto* slide = g->AddComponent<Tavu::TweenAnimation>();
    slide->PlayForward();
    Frames(30);
    EXPECT_DOUBLE_EQ(slide->progress(), 1);
    EXPECT_EQ(Tavu::Tween::ActiveCount(), before + 1);
    g->Destroy();
    g.reset();
    Tavu::GameObject::CollectDestroyed();  // as the safe point does
    auto other = Tavu::GameObject::Create("group");
    Tavu::Tween::Ptr fade = Tavu::DOFade(other->AddComponent<Tavu::UI::CanvasGroup>(), 1, 0.2);
    EXPECT_EQ(Tavu::Tween::ActiveCount(), before + 1);
}

TEST_F(GroupFadeAndFitTest, AnEmptyPathClearsThePicture) {
    auto g = Tavu::GameObject::Create("image");
    auto* image = g->AddComponent<Tavu::UI::UIImage>();
    Tavu::QZ::SetImage(image, "sprite/a.png");
    Tavu::QZ::SetImage(image, "");
    EXPECT_EQ(image->sprite, "");
}

TEST_F(GroupFadeAndFitTest, ASizeFitterTakesItsTextsPreferredSize) {
    auto g = Tavu::GameObject::Create("text");
    auto* text = g->AddComponent<Tavu::UI::UIText>();
    auto* fitter = g->AddComponent<Tavu::UI::UISizeFitter>();
    text->text = "abcd\nab";
    fitter->HorizontalAdd = 10;
    fitter->SetLayoutHorizontal();
    EXPECT_EQ(g->transform()->sizeDelta.x, 48 + 10);
    EXPECT_EQ(g->transform()->sizeDelta.y, 0);  // not laid out vertically yet
    fitter->SetLayoutVertical();
    EXPECT_EQ(g->transform()->sizeDelta.y, 60);
    // Without a text there is nothing to fit.
    auto bare = Tavu::GameObject::Create("bare");
    bare->transform()->sizeDelta = {5, 5};
    auto* empty = bare->AddComponent<Tavu::UI::UISizeFitter>();
    empty->SetLayoutHorizontal();
    empty->SetLayoutVertical();
    EXPECT_EQ(bare->transform()->sizeDelta, (Tavu::Vector2{0, 0}));
}

}  // namespace
}  // namespace layer
