// The host's scene side: placement and pictures from the catalogue, legacy
// clips and the scene-to-canvas conversion.
#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/Camera.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/UIElements.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// Records where it stood when it woke.
class PlacementProbe : public Object {
    LAYER_CLASS(PlacementProbe)
public:
    Tavu::Vector3 wokeAt;
    void Awake() override { wokeAt = transform->position(); }
};
LAYER_REGISTER_CLASS(PlacementProbe);

constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/placed" binder: "ViewEnvoy" class_name: "PlacementProbe"
          clips { name: "open" length: 0.5 }
          children { name: "back" sprite: "texture/bg" sprite_size { width: 40 height: 10 }
                     position { x: 1 y: 2 z: 3 } scale { x: 2 y: 0.5 z: 1 } }
          children { name: "face" components: "UIImage" sprite: "texture/face" }
          children { name: "ani" legacy_clips { name: "twinkle" length: 1 } legacy_clips { name: "spin" length: 0.5 loop: true } } }
pictures { path: "texture/face" width: 120 height: 80 }
)";

class ScenePlacement : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
    }
    static PlacementProbe* Probe(Tavu::GameObject* g) { return Tavu::BoundOn<PlacementProbe>(g); }
    static void Seconds(double s) { Tavu::Engine::Frames(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }
};

TEST_F(ScenePlacement, CatalogueGivesTransformsBoundsAndPictureSizes) {
    auto holder = Tavu::GameObject::Create("holder");
    holder->transform()->localScale = {2, 2, 1};
    holder->transform()->localPosition = {10, 0, 0};
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition(
        "prefabs/test/placed", {4, 6, 0}, holder->transform());
    ASSERT_NE(g, nullptr);
    // Placed at the world position, under the parent's scale, before it woke.
    EXPECT_EQ(g->transform()->position(), (Tavu::Vector3{4, 6, 0}));
    EXPECT_EQ(g->transform()->localPosition, (Tavu::Vector3{-3, 3, 0}));
    EXPECT_EQ(Probe(g)->wokeAt, (Tavu::Vector3{4, 6, 0}));

    Tavu::GameObject* back = g->FindChild("back");
    EXPECT_EQ(back->transform()->localPosition, (Tavu::Vector3{1, 2, 3}));
    EXPECT_EQ(back->transform()->localScale, (Tavu::Vector3{2, 0.5, 1}));
    auto* sprite = back->GetComponent<Tavu::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "texture/bg");
    // 40 x 10 at a world scale of 4 x 1: half extents 80 and 5.
    EXPECT_EQ(sprite->bounds().extents, (Tavu::Vector3{80, 5, 0}));
    EXPECT_EQ(sprite->bounds().center, back->transform()->position());

    auto* face = g->FindChild("face")->GetComponent<Tavu::UI::UIImage>();
    face->SetNativeSize();
    EXPECT_EQ(face->gameObject()->transform()->sizeDelta, (Tavu::Vector2{120, 80}));
    // A picture the catalogue does not list leaves the rectangle as it is.
    face->sprite = "texture/unknown";
    face->gameObject()->transform()->sizeDelta = {7, 7};
    face->SetNativeSize();
    EXPECT_EQ(face->gameObject()->transform()->sizeDelta, (Tavu::Vector2{7, 7}));
}

TEST_F(ScenePlacement, UnknownPathIsAnErrorAndNoObject) {
    EXPECT_EQ(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition("prefabs/test/none", {}, nullptr), nullptr);
    EXPECT_EQ(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition("../outside", {}, nullptr), nullptr);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error).size(), 2u);
}

TEST_F(ScenePlacement, LegacyClipsLoopFromTheStartAndStopFromTheEnd) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/placed", nullptr);
    auto* ani = g->FindChild("ani")->GetComponent<Tavu::Animation>();
    ASSERT_NE(ani, nullptr);

    // Looping at twice the speed: still playing well past the clip's length.
    EXPECT_EQ(Tavu::QZ::PlayAnimation(ani, "twinkle", 0, 2, Tavu::WrapMode::Loop), 1);
    Seconds(2.2);
    EXPECT_TRUE(ani->isPlaying());
    EXPECT_NEAR(ani->NormalizedTime(), 0.4, 1e-6);

    // From its end, speed and wrap left to the clip: it has ended by the next tick.
    Tavu::QZ::PlayAnimation(ani, "twinkle", 1);
    EXPECT_EQ(ani->played.back().normalizedTime, 1);
    EXPECT_FALSE(ani->played.back().speed);
    EXPECT_FALSE(ani->played.back().wrap);
    Seconds(1.0 / 60);
    EXPECT_FALSE(ani->isPlaying());
    EXPECT_EQ(ani->NormalizedTime(), 1);

    // A clip marked looping loops without a wrap mode; a clip it lacks plays nothing.
    Tavu::QZ::PlayAnimation(ani, "spin", 0);
    Seconds(1.2);
    EXPECT_TRUE(ani->isPlaying());
    EXPECT_EQ(Tavu::QZ::PlayAnimation(ani, "missing", 0), 0);
    EXPECT_FALSE(ani->isPlaying());
    // A deactivated player stops; no component plays nothing.
    Tavu::QZ::PlayAnimation(ani, "spin", 0);
    ani->gameObject()->SetActive(false);
    EXPECT_FALSE(ani->isPlaying());
    EXPECT_EQ(Tavu::QZ::PlayAnimation(static_cast<Tavu::Animation*>(nullptr), "spin", 0), 0);
}

TEST_F(ScenePlacement, SceneToCanvasFollowsTheCameraAndItsSize) {
    Tavu::QZ::SetRealSize({1080, 1920});
    DefaultSceneObjectInfo::MainCam->localPosition = {2, 0, -10};
    // The default size 5: half the canvas height (960) is 5 world units.
    EXPECT_EQ(Tavu::QZ::SwitchPosFromSceneToUI({3, 1, 0}), (Tavu::Vector3{192, 192, 0}));
    Tavu::Camera::Main()->orthographicSize = 10;
    EXPECT_EQ(Tavu::QZ::SwitchPosFromSceneToUI({3, -1, 5}), (Tavu::Vector3{96, -96, 0}));
    // A size that is no positive number reads as the default, never infinity.
    Tavu::Camera::Main()->orthographicSize = 0;
    EXPECT_EQ(Tavu::QZ::SwitchPosFromSceneToUI({3, 1, 0}), (Tavu::Vector3{192, 192, 0}));
}

}  // namespace
}  // namespace layer
