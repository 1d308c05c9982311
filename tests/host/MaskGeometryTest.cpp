// Interface rectangles in another transform's space, the point test of a
// drag area, and a legacy clip held at a point by speed 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/Engine.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/RectGeometry.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

class MaskGeometryTest : public HostFixture {};

TEST_F(MaskGeometryTest, AWorldPointComesBackInALocalSpaceThroughScaledParents) {
    auto canvas = Tavu::GameObject::Create("canvas");
    auto* c = canvas->transform();
    c->localPosition = {100, 50, 0};
    c->localScale = {0.5, 0.25, 1};
    auto panel = Tavu::GameObject::Create("panel", canvas.get());
    panel->transform()->localPosition = {40, -80, 0};
    panel->transform()->localScale = {2, 2, 1};
    auto mask = Tavu::GameObject::Create("mask", panel.get());
    mask->transform()->localPosition = {10, 20, 0};

    // The mask's world point in the canvas's space is its place under the panel.
    const Tavu::Vector3 local = c->InverseTransformPoint(mask->transform()->position());
    EXPECT_NEAR(local.x, 40 + 2 * 10, 1e-9);
    EXPECT_NEAR(local.y, -80 + 2 * 20, 1e-9);
    // Inverse of position(): a transform's own point is its origin.
    const Tavu::Vector3 self = mask->transform()->InverseTransformPoint(mask->transform()->position());
    EXPECT_NEAR(self.x, 0, 1e-9);
    EXPECT_NEAR(self.y, 0, 1e-9);
    // A flattened axis maps to 0 instead of dividing by 0.
    c->localScale = {0, 1, 1};
    EXPECT_EQ(c->InverseTransformPoint({7, 50, 0}).x, 0);
}

TEST_F(MaskGeometryTest, ARectangleCentredOnAPointContainsItsEdgesAndNothingBeyond) {
    auto mask = Tavu::GameObject::Create("mask");
    mask->transform()->sizeDelta = {400, 200};
    Tavu::Rect r = Tavu::RectOf(mask->transform());
    EXPECT_EQ(r.width, 400);
    EXPECT_EQ(r.center(), (Tavu::Vector2{0, 0}));
    r.SetCenter({100, -300});
    EXPECT_EQ(r.x, -100);
    EXPECT_EQ(r.y, -400);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Tavu::Vector2 p;
        bool inside;
    };
    for (const Case& k : {Case{{100, -300}, true}, Case{{-100, -400}, true}, Case{{300, -200}, true},
                          Case{{300.001, -300}, false}, Case{{100, -199}, false}, Case{{nan, -300}, false},
                          Case{{inf, -300}, false}})
        EXPECT_EQ(r.Contains(k.p), k.inside) << k.p.x << "," << k.p.y;
    // A size that is negative or not finite is an empty rectangle; none is empty too.
    mask->transform()->sizeDelta = {-5, nan};
    EXPECT_EQ(Tavu::RectOf(mask->transform()).width, 0);
    EXPECT_EQ(Tavu::RectOf(mask->transform()).height, 0);
    EXPECT_EQ(Tavu::RectOf(nullptr).width, 0);
}

TEST_F(MaskGeometryTest, SpeedZeroHoldsAClipAtItsPointUntilTheNextPlay) {
    auto g = Tavu::GameObject::Create("switch");
    auto* ani = g->AddComponent<Tavu::Animation>();
    ani->clips.Add({"to_explore", 0.5, {}, false, {}, {}});
    EXPECT_EQ(Tavu::QZ::PlayAnimation(ani, "to_explore", 0.4, 0.0), 0.5);
    Tavu::Engine::Frames(60, 1.0 / 60);
    EXPECT_FALSE(ani->isPlaying());
    EXPECT_NEAR(ani->NormalizedTime(), 0.4, 1e-12);
    // Played on at normal speed it runs to its end from the start asked for.
    EXPECT_EQ(Tavu::QZ::PlayAnimation(ani, "to_explore", 0), 0.5);
    Tavu::Engine::Frames(6, 1.0 / 60);
    EXPECT_TRUE(ani->isPlaying());
    Tavu::Engine::Frames(30, 1.0 / 60);
    EXPECT_FALSE(ani->isPlaying());
    EXPECT_EQ(ani->NormalizedTime(), 1);
}

}  // namespace
}  // namespace layer
