#include <gtest/gtest.h>

#include "host/Engine.h"
#include "host/Tavu/Animator.h"
#include "support/LayerFixture.h"

namespace layer {
namespace {

constexpr double kFrame = 1.0 / 60;

class AnimatorSpeedTest : public LayerFixture {};

// A state's speed comes from the float parameter "speed": at -1 a clip played
// from its end runs backwards for its length; at 2 forwards at twice the rate.
TEST_F(AnimatorSpeedTest, TheSpeedParameterSetsTheRateAndItsSignTheDirection) {
    auto g = Tavu::GameObject::Create("box");
    auto* ani = g->AddComponent<Tavu::Animator>();
    ani->clips.Add({"box1_1", 0.5, {{0.25, "Never"}}, false, "", ""});
    ani->SetFloat(Tavu::Animator::kSpeedParameter, -1);
    ani->Play("box1_1", 0, 1);
    EXPECT_DOUBLE_EQ(ani->NormalizedTime(), 1);
    Tavu::Engine::Frames(15, kFrame);
    EXPECT_NEAR(ani->NormalizedTime(), 0.5, 1e-9);
    EXPECT_TRUE(ani->IsPlaying());
    Tavu::Engine::Frames(16, kFrame);
    EXPECT_FALSE(ani->IsPlaying()) << "ended after its length, at its start";
    EXPECT_DOUBLE_EQ(ani->NormalizedTime(), 0);
    EXPECT_FALSE(log.Has(Tavu::LogLevel::Error, "AnimationEvent 'Never' has no receiver at box"))
        << "a clip played backwards fires no events";

    ani->SetFloat(Tavu::Animator::kSpeedParameter, 2);
    ani->Play("box1_1", 0, 0);
    Tavu::Engine::Frames(16, kFrame);
    EXPECT_FALSE(ani->IsPlaying());
}

}  // namespace
}  // namespace layer
