#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/Camera.h"
#include "host/Tavu/Collider.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/InputManager.h"
#include "support/LayerFixture.h"

namespace layer {
namespace {

constexpr double kFrame = 1.0 / 60;

class PointerAndCollidersTest : public LayerFixture {};

// Screen, canvas and scene agree: the scene point under the pointer maps
// back to the canvas point the pointer stands on, wherever the camera is.
TEST_F(PointerAndCollidersTest, ThePointerOnTheScenePlaneIsTheInverseOfTheSceneToCanvasConversion) {
    auto& input = Veltara::InputManager::Instance();
    Tavu::Transform* cam = DefaultSceneObjectInfo::MainCam;
    ASSERT_NE(cam, nullptr);
    cam->localPosition = {10.8, 2, -10};
    for (Tavu::Vector3 screen : {Tavu::Vector3{540, 960, 0}, Tavu::Vector3{0, 0, 0}, Tavu::Vector3{1080, 1500, 0}}) {
        input.SetMousePosition(screen);
        EXPECT_EQ(input.MousePosition(), screen);
        const Tavu::Vector3 canvas = Tavu::QZ::ScreenPos2CanvasPos();
        const Tavu::Vector3 world = Tavu::QZ::SwitchMousePosToScenePos(cam, -0.5);
        EXPECT_DOUBLE_EQ(world.z, -0.5);
        const Tavu::Vector3 back = Tavu::QZ::SwitchPosFromSceneToUI(world);
        EXPECT_NEAR(back.x, canvas.x, 1e-9) << screen.x;
        EXPECT_NEAR(back.y, canvas.y, 1e-9) << screen.y;
    }
    // The screen centre is the camera's own point.
    input.SetMousePosition({540, 960, 0});
    const Tavu::Vector3 centre = Tavu::QZ::SwitchMousePosToScenePos(cam, 0);
    EXPECT_NEAR(centre.x, 10.8, 1e-9);
    EXPECT_NEAR(centre.y, 2, 1e-9);
    // A camera that is gone gives the plane's origin, not a crash.
    EXPECT_EQ(Tavu::QZ::SwitchMousePosToScenePos(nullptr, 3), (Tavu::Vector3{0, 0, 3}));
}

// The long press reports the seconds held once a frame from the frame after
// the down, and nothing at or after the up.
TEST_F(PointerAndCollidersTest, ALongPressReportsTheSecondsHeldEveryFrameWhileDown) {
    auto& input = Veltara::InputManager::Instance();
    std::vector<double> reports;
    auto action = std::make_shared<const std::function<void(double)>>([&](double s) { reports.push_back(s); });
    input.AddLongPressAction(action);
    input.PointerDown();
    EXPECT_TRUE(reports.empty()) << "nothing inside the down";
    Frames(3, kFrame);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NEAR(reports[0], kFrame, 1e-12);
    EXPECT_NEAR(reports[2], 3 * kFrame, 1e-12);
    input.PointerUp();
    Frames(2, kFrame);
    EXPECT_EQ(reports.size(), 3u);
    // A new press counts from 0 again.
    input.PointerDown();
    Frames(1, kFrame);
    EXPECT_NEAR(reports.back(), kFrame, 1e-12);
    input.PointerUp();
    input.RemoveLongPressAction(action);
    input.PointerDown();
    Frames(1, kFrame);
    EXPECT_EQ(reports.size(), 4u);
    input.PointerUp();
}

// Colliders come from the catalogue; their bounds follow placement and
// scale, and sizes that are no number or negative do not reach them.
TEST_F(PointerAndCollidersTest, CataloguedCollidersGiveScaledWorldBounds) {
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"pb(
        prefabs {
          path: "test/colliders"
          children {
            name: "box"
            position { x: 1 y: 2 }
            scale { x: 2 y: -1 z: 1 }
            box_collider { center { x: 0.5 } size { x: 2 y: 1 z: 0.2 } }
          }
          children { name: "circle" circle_collider { offset_x: 0.1 radius: 0.4 disabled: true } }
          children { name: "bad" box_collider { size { x: -3 y: nan z: 1 } } circle_collider { radius: -1 } }
        }
    )pb", "test"));
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("test/colliders", nullptr);
    ASSERT_NE(g, nullptr);
    auto* box = g->FindChild("box")->GetComponent<Tavu::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const auto b = box->bounds();
    EXPECT_EQ(b.center, (Tavu::Vector3{2, 2, 0}));
    EXPECT_EQ(b.extents, (Tavu::Vector3{2, 0.5, 0.1}));
    EXPECT_TRUE(b.Contains({3.9, 2.4, 0}));
    EXPECT_FALSE(b.Contains({4.1, 2, 0}));
    EXPECT_FALSE(b.Contains({2, 2, 0.2})) << "the depth counts too";
    auto* circle = g->FindChild("circle")->GetComponent<Tavu::CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->enabled);
    EXPECT_DOUBLE_EQ(circle->radius, 0.4);
    EXPECT_DOUBLE_EQ(circle->offset.x, 0.1);
    auto* bad = g->FindChild("bad");
    EXPECT_EQ(bad->GetComponent<Tavu::BoxCollider>()->size, (Tavu::Vector3{0, 1, 1}));
    EXPECT_DOUBLE_EQ(bad->GetComponent<Tavu::CircleCollider>()->radius, 0);
}

}  // namespace
}  // namespace layer
