// The area scene: one at a time under the scene root, bound to a picture
// with the camera's drag range, the clamp, the team walking on the anchors,
// and the layers' scrolling.
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneRender.h"
#include "host/Tavu/Skeleton.h"
#include "support/LayerFixture.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherScene.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

// Drives GatherScene directly, without the dialog: the tests call EnterGatherView,
// EnterExploreView and OnGatherViewClose themselves, in the order the view would. Three elves with
// keys 1 to 3 and a picture of 900 by 600 stand ready for each test.
class GatherSceneTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        Veltara::ChangeData block;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "elfsChange { addUpdata { key: 1 value { cfgID: 70401 level: 1 holderType: 1 } }"
            " addUpdata { key: 2 value { cfgID: 70402 level: 1 holderType: 1 } }"
            " addUpdata { key: 3 value { cfgID: 70201 level: 1 holderType: 1 } } }",
            &block));
        GameData::Player->ChangeData(&block, nullptr);
        picture = Tavu::GameObject::Create("areaPic");
        pic = picture->AddComponent<Tavu::UI::UIRawImage>();
        picture->transform()->sizeDelta = {900, 600};
        New<GatherScene>();
        // Cleared last, because many tests compare the complete list of errors, and anything
        // logged during the setup would break them.
        log.Clear();
    }
    void TearDown() override {
        // TearDown also runs when an assert in SetUp stopped it early, and then there may be no
        // picture yet.
        if (picture) picture->Destroy();
        LayerFixture::TearDown();
    }
    // Area 2 at level 1 with the given team.
    static GatherAreaInfo& Area(std::vector<std::uint32_t> team, std::int32_t type = 2) {
        Veltara::GatherAreaData data;
        data.set_type(type);
        data.set_cfgid(type * 100 + 1);
        for (std::uint32_t key : team) data.add_elfskey(key);
        GameData::Player->UpdateGatherArea(data);
        return *GameData::Player->GatherAreaDic.at(type);
    }
    static GatherScene& S() { return *GatherScene::Ins; }
    static GatherSceneArea* A() { return S().selectedArea.get(); }
    [[nodiscard]] Lines Errors() const { return log.Messages(Tavu::LogLevel::Error); }
    // Looks only at direct children of the scene root and leaves out destroyed ones, so it counts
    // the scenes that are really alive.
    static int ScenesUnderRoot() {
        int n = 0;
        for (const auto& child : DefaultSceneObjectInfo::SceneRoot->gameObject()->children())
            n += !child->destroyed() && Tavu::BoundOn<GatherSceneArea>(child.get()) != nullptr;
        return n;
    }

    std::shared_ptr<Tavu::GameObject> picture;
    Tavu::UI::UIRawImage* pic = nullptr;
};

TEST_F(GatherSceneTest, OneAreaSceneAtATimeBoundToThePicture) {
    S().EnterGatherView(Area({}), pic);
    ASSERT_NE(A(), nullptr);
    EXPECT_EQ(A()->sceneObject->name(), "GatherScene_2");
    GatherSceneArea* first = A();
    // Entering a second area without closing the first must remove the first scene by itself.
    S().EnterGatherView(Area({}, 3), pic);
    ASSERT_NE(A(), nullptr);
    // The old pointer is only compared, not followed, since its scene is gone by now.
    EXPECT_NE(A(), first);
    EXPECT_EQ(ScenesUnderRoot(), 1);
    // The picture's size, no depth: camera and picture share the texture.
    ASSERT_NE(A()->renderTexture, nullptr);
    EXPECT_EQ(A()->renderTexture->width, 900);
    EXPECT_EQ(A()->renderTexture->height, 600);
    EXPECT_EQ(A()->renderTexture->depth, 0);
    EXPECT_EQ(A()->rtCam->targetTexture, A()->renderTexture);
    EXPECT_EQ(pic->texture, A()->renderTexture);
    S().OnGatherViewClose();
    EXPECT_EQ(A(), nullptr);
    // The selection is cleared at once, while the objects under the root are counted a frame
    // later.
    Frames(1);
    EXPECT_EQ(ScenesUnderRoot(), 0);
    EXPECT_TRUE(Errors().empty());
}

// The view's size at the marker's distance of 10 decides how far the camera may move. The range
// reaches the full difference between marker and view to each side, not half of it.
TEST_F(GatherSceneTest, RangeIsTheWholeDifferenceAroundRestPlusMarker) {
    S().EnterGatherView(Area({}), pic);
    ASSERT_NE(A(), nullptr);
    // The prefab: camera at (0, 1, -10) with a field of view of 40, marker
    // at (0.5, 0, 0) scaled 30 by 12; the picture 900 by 600.
    const double rad = std::numbers::pi / 180;
    const double vh = 2 * 10 * std::tan(20 * rad);
    // The width comes from the half angle times the aspect, 20 * 1.5 = 30 degrees, and not from
    // the height times the aspect. This gives vw of about 11.547 and vh of about 7.279.
    const double vw = 2 * 10 * std::tan(20 * 900.0 / 600 * rad);
    ASSERT_TRUE(A()->rangeX && A()->rangeY);
    // The centre is the camera's rest plus the marker's offset, 0 + 0.5 across and 1 + 0 up. The
    // half ranges are about 18.453 and 4.721, so x runs from about -17.953 to 18.953 and y from
    // about -3.721 to 5.721.
    EXPECT_NEAR(A()->rangeX->first, 0.5 - (30 - vw), 1e-9);
    EXPECT_NEAR(A()->rangeX->second, 0.5 + (30 - vw), 1e-9);
    EXPECT_NEAR(A()->rangeY->first, 1 - (12 - vh), 1e-9);
    EXPECT_NEAR(A()->rangeY->second, 1 + (12 - vh), 1e-9);
}

TEST_F(GatherSceneTest, RestPositionIsTakenBeforeTheSceneIsPlaced) {
    GatherSceneArea* area = GatherSceneArea::Create(DefaultSceneObjectInfo::SceneRoot, LVector3(5, 0, 0), Area({}));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->sceneObject->transform()->localPosition, (Tavu::Vector3{5, 0, 0}));
    // Without the shift of 5 that the root has received: the rest was read before the placing, so
    // it would be (5, 1, -10) if the two steps changed places.
    EXPECT_EQ(area->oriCamPos, (Tavu::Vector3{0, 1, -10}));
    // This scene was made without the controller, so closing the view would not remove it and the
    // test does it by hand.
    Tavu::QZ::Destroy(area->sceneObject);
}

// The ranges are overwritten with small round numbers, so the expected positions do not depend on
// the prefab.
TEST_F(GatherSceneTest, CameraClampKeepsZAndTestsTheMinimumFirst) {
    S().EnterGatherView(Area({}), pic);
    ASSERT_NE(A(), nullptr);
    A()->rangeX = GatherSceneArea::Range{-2, 3};
    A()->rangeY = GatherSceneArea::Range{0, 1};
    struct Case {
        Tavu::Vector3 asked, got;
    };
    // Each row passes one limit, and the last passes both axes at once. The z values -3 and 42
    // come back unchanged, as the clamp has no range for depth.
    for (const Case& c : std::vector<Case>{{{-5, 0.5, -10}, {-2, 0.5, -10}},
                                           {{7, 0.5, -10}, {3, 0.5, -10}},
                                           {{1, -4, -3}, {1, 0, -3}},
                                           {{1, 9, 42}, {1, 1, 42}},
                                           {{-9, 9, -10}, {-2, 1, -10}}}) {
        A()->SetGatherCameraPos(c.asked);
        EXPECT_EQ(A()->rtCam->gameObject()->transform()->position(), c.got) << c.asked.x << "," << c.asked.y;
    }
    // A range whose minimum passed its maximum: below it gives the minimum.
    A()->rangeX = GatherSceneArea::Range{4, 2};
    A()->SetGatherCameraPos(Tavu::Vector3{3, 0.5, -10});
    EXPECT_EQ(A()->rtCam->gameObject()->transform()->position().x, 4);
    EXPECT_TRUE(Errors().empty());
}

// Two different refusals, a missing position and a missing range; each logs its own error, in this
// order, and neither moves the camera.
TEST_F(GatherSceneTest, ClampRefusalsLeaveTheCamera) {
    S().EnterGatherView(Area({}), pic);
    ASSERT_NE(A(), nullptr);
    const Tavu::Vector3 rest = A()->rtCam->gameObject()->transform()->position();
    A()->SetGatherCameraPos(std::nullopt);
    A()->rangeX.reset();
    A()->SetGatherCameraPos(Tavu::Vector3{1, 1, 1});
    EXPECT_EQ(Errors(), (Lines{"camPos is nil", "range is not set"}));
    EXPECT_EQ(A()->rtCam->gameObject()->transform()->position(), rest);
}

TEST_F(GatherSceneTest, PictureWithoutHeightSetsNoRange) {
    // Changed before entering, since the range and the texture are worked out from the picture's
    // size at that moment. The area scene itself is still created.
    picture->transform()->sizeDelta = {900, 0};
    S().EnterGatherView(Area({}), pic);
    ASSERT_NE(A(), nullptr);
    EXPECT_FALSE(A()->rangeX);
    EXPECT_FALSE(A()->rangeY);
    EXPECT_EQ(A()->renderTexture, nullptr);
    EXPECT_EQ(Errors(), (Lines{"GatherSceneArea.RTRelation: the picture is 900.0 by 0.0 ; the camera range is not set"}));
}

// Exploring needs the scene that EnterGatherView makes; on its own it reports an error and builds
// nothing.
TEST_F(GatherSceneTest, ExploreBeforeAnySceneChangesNothing) {
    S().EnterExploreView(Area({1}));
    EXPECT_EQ(Errors(), (Lines{"area == nil"}));
    EXPECT_EQ(ScenesUnderRoot(), 0);
}

TEST_F(GatherSceneTest, TeamWalksOnTheAnchorsInTeamOrderAndTheLayersScroll) {
    // The keys are deliberately out of order, so placing the elves by key instead of by team
    // position would be noticed.
    GatherAreaInfo& area = Area({2, 1, 3});
    S().EnterGatherView(area, pic);
    ASSERT_NE(A(), nullptr);
    // Prepare mode: still layers, no elves.
    Frames(10);
    EXPECT_EQ(A()->frontMat->mainTextureOffset.x, 0);
    EXPECT_EQ(A()->elfPaArr[0]->childCount(), 0);

    S().EnterExploreView(area);
    ASSERT_EQ(A()->gatherElfHandlerArr.size(), 3u);
    EXPECT_EQ(A()->gatherElfHandlerArr[0]->elfInfo->Key, 2u);
    EXPECT_EQ(A()->gatherElfHandlerArr[2]->elfInfo->Key, 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(A()->elfPaArr[i]->childCount(), 1) << i;
    EXPECT_EQ(A()->elfPaArr[3]->childCount(), 0);
    // This frame already scrolls the layers, which is why the checks below count 601 frames for
    // the layers that have no starting value taken.
    Frames(1);  // the elves start
    for (const auto& elf : A()->gatherElfHandlerArr) {
        ASSERT_TRUE(elf->elfSkeleton);
        EXPECT_EQ(elf->elfSkeleton->scaleX, -1);  // faces right
        auto track = elf->elfSkeleton->AnimationState()->GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->animation, "move");
        EXPECT_TRUE(track->loop);
        EXPECT_FALSE(track->reset);
    }
    // Each layer by its own speed times the frame time; never brought back.
    const double before = A()->frontMat->mainTextureOffset.x;
    // At 60 frames a second this is 10 seconds, so the front layer moves 0.06 * 10 = 0.6. The
    // middle layer has run 601 frames since exploring began: 0.035 * 601 / 60 is about 0.351.
    Frames(600);
    EXPECT_NEAR(A()->frontMat->mainTextureOffset.x - before, 0.06 * 10, 1e-9);
    EXPECT_NEAR(A()->midMat->mainTextureOffset.x, 0.035 * (601.0 / 60), 1e-9);
    EXPECT_NEAR(A()->behindMat->mainTextureOffset.x, 0.012 * (601.0 / 60), 1e-9);
    EXPECT_EQ(A()->frontMat->mainTextureOffset.y, 0);
    // Each layer scrolls its own material, not the prefab's shared one.
    EXPECT_EQ(A()->front->sharedMaterial->mainTextureOffset.x, 0);
}

// Five elves meet four anchors: the first four are placed as usual, and the fifth costs one error
// instead of stopping the team. The message counts anchors from 1.
TEST_F(GatherSceneTest, ElvesBeyondTheAnchorsStayUnplaced) {
    Veltara::ChangeData block;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "elfsChange { addUpdata { key: 4 value { cfgID: 70401 level: 1 holderType: 1 } }"
        " addUpdata { key: 5 value { cfgID: 70401 level: 1 holderType: 1 } } }",
        &block));
    GameData::Player->ChangeData(&block, nullptr);
    GatherAreaInfo& area = Area({1, 2, 3, 4, 5});
    S().EnterGatherView(area, pic);
    S().EnterExploreView(area);
    EXPECT_EQ(Errors(), (Lines{"GatherSceneArea.ElfsEnter: no anchor 5 for the team of area 2 ; the elf stays unplaced"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(A()->elfPaArr[i]->childCount(), 1);
}

// The scene can vanish without the controller having closed it, so the selection must turn null by
// itself.
TEST_F(GatherSceneTest, AClearedSceneRootLeavesNoDanglingArea) {
    S().EnterGatherView(Area({1}), pic);
    ASSERT_NE(A(), nullptr);
    // A scene load clears the root before the controller is told.
    for (auto& child : DefaultSceneObjectInfo::SceneRoot->gameObject()->children()) child->Destroy();
    Frames(1);
    EXPECT_EQ(A(), nullptr);
    // Closing after the scene is already gone logs no error; the only one in the list below comes
    // from the attempt to explore.
    S().OnGatherViewClose();
    S().EnterExploreView(Area({1}));
    EXPECT_EQ(Errors(), (Lines{"area == nil"}));
}

}  // namespace
}  // namespace layer
