/*
 * Drives SmoothCamera with simulated presses, moves and releases and checks where the camera
 * object stands, which step it is in and what speed it keeps. A press sets Static, a move sets
 * Move and shifts the camera, and a release goes on to Slide or back to Static by the speed that
 * was kept. CameraSlide then plays the glide one step at a time by hand, so no frames are run. The
 * cameras of a test share one camera object, one InputManager and one drag block, so a camera that
 * should no longer react has to be reset or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/Tavu/GameObject.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Veltara/InputManager.h"
#include "support/LayerFixture.h"
#include "system/ComController/SmoothCamera.h"

namespace layer {
namespace {

using Enum::SmoothCamera::Dir;
using Enum::SmoothCamera::Step;

class SmoothCameraTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        cam_ = Tavu::GameObject::Create("TestCam");
        input_ = &Veltara::InputManager::Instance();
        // The block is shared by all cameras, so an entry left by one test would freeze the drags
        // of the next. It is cleared both before and after each test.
        CameraDragBlock::Reset();
    }
    void TearDown() override {
        CameraDragBlock::Reset();
        LayerFixture::TearDown();
    }
    // Half height 5; the default screen is 1080 x 1920, so the half width is 5 / (1920 / 1080).
    std::unique_ptr<SmoothCamera> Make(Dir dir, bool withRect = true) {
        // With the half sizes 2.8125 and 5, the rectangle of 20 by 20 lets x run to 17.1875 and y
        // to 15 on either side. The short drags of the tests stay well inside, so no clamping
        // disturbs their numbers. Without a rectangle the camera object is never moved.
        auto c = std::make_unique<SmoothCamera>(cam_->transform(), 5, dir);
        if (withRect) c->Rect = SmoothCamera::Extent{20, 20};
        return c;
    }
    // One whole gesture, with the distance in pixels as a single move. The last thing it does is
    // the release, so the step afterwards is Slide or Static, never Move.
    void Drag(double dx, double dy) {
        input_->PointerDown();
        input_->PointerMove(dx, dy);
        input_->PointerUp();
    }
    [[nodiscard]] Tavu::Vector3 Pos() const { return cam_->transform()->position(); }

    std::shared_ptr<Tavu::GameObject> cam_;
    Veltara::InputManager* input_ = nullptr;
};

TEST_F(SmoothCameraTest, HalfWidthFollowsTheScreenRatio) {
    auto c = Make(Dir::Null);
    EXPECT_DOUBLE_EQ(c->camSizeY, 5);
    // 1920 / 1080 is about 1.78, which gives a half width of 2.8125. The step has no value until
    // the first press.
    EXPECT_DOUBLE_EQ(c->camSizeX, 5 / (1920.0 / 1080.0));
    EXPECT_FALSE(c->Step.has_value());
}

TEST_F(SmoothCameraTest, TheCameraMovesAgainstThePointerAHundredPixelsAUnit) {
    auto c = Make(Dir::Null);
    cam_->transform()->SetPosition({0, 0, -10});
    input_->PointerDown();
    EXPECT_EQ(c->Step, Step::Static);
    input_->PointerMove(150, -50);
    EXPECT_EQ(c->Step, Step::Move);
    // 150 pixels to the right are a speed of 1.5 units, and the camera goes the other way by as
    // much, so the scene follows the finger. The speed keeps the sign of the pointer, and z is
    // left alone.
    EXPECT_DOUBLE_EQ(Pos().x, -1.5);
    EXPECT_DOUBLE_EQ(Pos().y, 0.5);
    EXPECT_DOUBLE_EQ(Pos().z, -10);
    EXPECT_DOUBLE_EQ(c->deltPosX, 1.5);
    EXPECT_DOUBLE_EQ(c->deltPosY, -0.5);
}

TEST_F(SmoothCameraTest, AReleaseGlidesOnlyAfterAStepOfAtLeastTheDeceleration) {
    struct Case {
        double dx;
        Step step;
    };
    // At a hundred pixels a unit, 1.6 pixels are 0.016 units, exactly the deceleration, and still
    // glide; 1.59 pixels are 0.0159 and do not. The sign plays no part.
    for (const Case& k : {Case{1.6, Step::Slide}, Case{1.59, Step::Static}, Case{-1.6, Step::Slide},
                          Case{0, Step::Static}}) {
        // A new camera for each case; the one before is destroyed at the end of its round and
        // takes its input actions with it, so only one camera hears each drag.
        auto c = Make(Dir::Hor);
        Drag(k.dx, 0);
        EXPECT_EQ(c->Step, k.step) << k.dx;
    }
}

TEST_F(SmoothCameraTest, AHorizontalGlideOfTwoHundredthsMovesOnceAndEnds) {
    auto c = Make(Dir::Hor);
    Drag(2, 0);
    const double afterDrag = Pos().x;
    ASSERT_EQ(c->Step, Step::Slide);
    // The step first moves by the kept speed of 0.02 and then slows it by 0.016 to 0.004. That is
    // below the deceleration, so the glide ends after this single move.
    c->CameraSlide();
    EXPECT_NEAR(Pos().x, afterDrag - 0.02, 1e-12);
    EXPECT_NEAR(c->deltPosX, 0.004, 1e-12);
    EXPECT_EQ(c->Step, Step::Static);
    // A camera that stands still ignores further glide steps.
    c->CameraSlide();
    EXPECT_NEAR(Pos().x, afterDrag - 0.02, 1e-12);
}

TEST_F(SmoothCameraTest, APressHaltsAGlideAndAReleaseWithoutMoveResumesIt) {
    auto c = Make(Dir::Hor);
    Drag(10, 0);
    c->CameraSlide();
    const double speed = c->deltPosX;
    // The press changes the step but not the speed. With no move in between, the release judges
    // the old speed again: 10 pixels gave 0.1, one glide step left 0.084, and this is still enough
    // to slide.
    input_->PointerDown();
    EXPECT_EQ(c->Step, Step::Static);
    const double x = Pos().x;
    c->CameraSlide();
    EXPECT_DOUBLE_EQ(Pos().x, x);
    input_->PointerUp();
    EXPECT_EQ(c->Step, Step::Slide);
    EXPECT_DOUBLE_EQ(c->deltPosX, speed);
}

// A drag that began on an interface object (here a full-screen blocker) is
// that object's: the camera stays, as under an open dialog; one that began
// on the scene follows the finger even where it passes under the blocker.
TEST_F(SmoothCameraTest, ADragThatBeganOnTheInterfaceLeavesTheCamera) {
    auto c = Make(Dir::Null);
    cam_->transform()->SetPosition({0, 0, -10});
    // Pressed before the blocker exists, so this drag belongs to the scene and goes on when the
    // blocker appears above it. The next Drag presses on the blocker and moves nothing.
    input_->PointerDown();
    auto blocker = Tavu::GameObject::Create("blocker", DefaultSceneObjectInfo::LayoutDialogTrans->gameObject());
    blocker->AddComponent<Tavu::UI::UIImage>();
    blocker->AddComponent<Tavu::UI::FullScreenRect>();
    input_->PointerMove(100, 0);
    input_->PointerUp();
    EXPECT_DOUBLE_EQ(Pos().x, -1);
    Drag(100, 0);
    EXPECT_EQ(c->Step, Step::Slide) << "the release glides at the last speed the scene gave";
    EXPECT_DOUBLE_EQ(Pos().x, -1);
    blocker->Destroy();
}

TEST_F(SmoothCameraTest, ALockedAxisIsNeitherMovedNorClamped) {
    auto c = Make(Dir::Hor);
    // A height of 100 lies far beyond the limit of 15, so a clamp on the locked axis would show at
    // once, as would the 300 pixels of drag.
    cam_->transform()->SetPosition({0, 100, -10});
    Drag(0, 300);
    EXPECT_DOUBLE_EQ(Pos().y, 100);
    EXPECT_DOUBLE_EQ(c->deltPosY, 0);
    auto v = Make(Dir::Ver);
    // Both cameras steer the same object. The horizontal one has to let go of the input first, or
    // it would answer the next drag and pull x back into its rectangle.
    c->CamReset();
    cam_->transform()->SetPosition({100, 0, -10});
    Drag(300, 0);
    EXPECT_DOUBLE_EQ(Pos().x, 100);
    EXPECT_DOUBLE_EQ(v->deltPosX, 0);
}

TEST_F(SmoothCameraTest, WithBothAxesFreeTheStoppedAxisStillSwingsByTheDeceleration) {
    auto c = Make(Dir::Null);
    Drag(5, 0);
    ASSERT_EQ(c->Step, Step::Slide);
    const Tavu::Vector3 before = Pos();
    c->CameraSlide();
    // y speed 0 moves by 0, then rises to 0.016; the next step moves y by it.
    EXPECT_DOUBLE_EQ(Pos().y, before.y);
    EXPECT_DOUBLE_EQ(c->deltPosY, SmoothCamera::CAMERA_DECELERATION);
    c->CameraSlide();
    EXPECT_DOUBLE_EQ(Pos().y, before.y - SmoothCamera::CAMERA_DECELERATION);
    int steps = 2;
    // The glide ends only once both speeds are below the deceleration in the same step. The bound
    // of 100 turns a glide that never ends into a failed check instead of a hanging test.
    while (c->Step == Step::Slide && steps < 100) {
        c->CameraSlide();
        ++steps;
    }
    EXPECT_EQ(c->Step, Step::Static);
    EXPECT_LT(std::abs(c->deltPosX), SmoothCamera::CAMERA_DECELERATION);
    EXPECT_LT(std::abs(c->deltPosY), SmoothCamera::CAMERA_DECELERATION);
}

TEST_F(SmoothCameraTest, AnOpenDialogBlocksDragsButNotAGlide) {
    auto c = Make(Dir::Hor);
    Drag(10, 0);
    const double speed = c->deltPosX;
    // Only its address matters: it tells the block which dialog is open.
    const int dialog = 0;  // one dialog that stands
    CameraDragBlock::CameraMoveFlag(true, &dialog, "Dialog");
    const double x = Pos().x;
    input_->PointerDown();
    input_->PointerMove(300, 0);
    // The step still follows the pointer while a dialog is open; just the position and the speed
    // are held. That is why the release below finds the old speed of 0.1 and glides with it.
    EXPECT_EQ(c->Step, Step::Move);
    EXPECT_DOUBLE_EQ(Pos().x, x);
    EXPECT_DOUBLE_EQ(c->deltPosX, speed);
    // The release glides with the speed of the last unblocked drag.
    input_->PointerUp();
    EXPECT_EQ(c->Step, Step::Slide);
    c->CameraSlide();
    EXPECT_DOUBLE_EQ(Pos().x, x - speed);
    EXPECT_EQ(SmoothCamera::DialogOpenCount(), 1);
}

TEST_F(SmoothCameraTest, ClampingKeepsTheViewInsideTheRectangle) {
    auto c = Make(Dir::Null);
    c->Rect = SmoothCamera::Extent{10, 8};
    // The centre may go as far as the rectangle's edge less the half view: 10 - 2.8125 = 7.1875 in
    // x and 8 - 5 = 3 in y. The z value is passed through without a limit.
    const double right = 10 - c->camSizeX;
    c->CamSetPos(LVector3(50, 50, -3));
    EXPECT_EQ(Pos(), (Tavu::Vector3{right, 3, -3}));
    c->CamSetPos(LVector3(-50, -50, -10));
    EXPECT_EQ(Pos(), (Tavu::Vector3{-right, -3, -10}));
    // A view wider than the rectangle: right < left; the tests still run in order.
    c->Rect = SmoothCamera::Extent{1, 1};
    // Here the right limit is -1.8125 and the left one 1.8125. The right limit is tested first, so
    // x = 0 goes to -1.8125, while x = -2.8125 passes that test and is lifted to 1.8125.
    const double r = 1 - c->camSizeX;
    const double l = -1 + c->camSizeX;
    ASSERT_LT(r, l);
    c->CamSetPos(LVector3(0, 0, 0));  // above right
    EXPECT_DOUBLE_EQ(Pos().x, r);
    c->CamSetPos(LVector3(r - 1, 0, 0));  // at or below right and below left
    EXPECT_DOUBLE_EQ(Pos().x, l);
}

// The missing rectangle holds back only the position. The 500 pixels still become a speed of 5,
// the release still slides, and one glide step still lowers the speed to 4.984.
TEST_F(SmoothCameraTest, BeforeTheRectangleNothingMovesButStepsAndSpeedsChange) {
    auto c = Make(Dir::Null, false);
    cam_->transform()->SetPosition({1, 2, 3});
    Drag(500, 500);
    EXPECT_EQ(Pos(), (Tavu::Vector3{1, 2, 3}));
    EXPECT_EQ(c->Step, Step::Slide);
    EXPECT_DOUBLE_EQ(c->deltPosX, 5);
    c->CameraSlide();
    EXPECT_EQ(Pos(), (Tavu::Vector3{1, 2, 3}));
    EXPECT_DOUBLE_EQ(c->deltPosX, 5 - SmoothCamera::CAMERA_DECELERATION);
}

TEST_F(SmoothCameraTest, ResetTakesTheActionsOffAndPosResetIgnoresTheRectangle) {
    // Counted relative to what is registered already. A camera adds three actions, which CamReset
    // or its destructor takes off again.
    const std::size_t before = input_->ActionCount();
    auto c = Make(Dir::Null);
    EXPECT_EQ(input_->ActionCount(), before + 3);
    c->Rect = SmoothCamera::Extent{1, 1};
    cam_->transform()->SetPosition({7, 7, 7});
    c->CamReset();
    EXPECT_EQ(input_->ActionCount(), before);
    EXPECT_EQ(Pos(), (Tavu::Vector3{7, 7, 7}));
    Drag(100, 100);
    // CamReset also clears the step, and since the actions are gone the drag cannot set it again.
    EXPECT_FALSE(c->Step.has_value());
    // Inside this rectangle of 1 by 1 a clamp would push x = 0 to -1.8125, so landing at exactly 0
    // shows that none is applied.
    c->CamPosReset();
    EXPECT_EQ(Pos(), (Tavu::Vector3{0, 0, -10}));
    // A camera let go without its reset takes its actions off itself.
    { auto d = Make(Dir::Null); }
    EXPECT_EQ(input_->ActionCount(), before);
}

}  // namespace
}  // namespace layer
