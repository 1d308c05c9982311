// A scene camera the player drags with the pointer. After the release it
// glides on, losing CAMERA_DECELERATION of speed per frame, always inside a
// rectangle centred on the world origin; movement may be locked to one axis.
// Drags are ignored while a dialog that blocks the camera is open.
//
//   camera = std::make_unique<SmoothCamera>(DefaultSceneObjectInfo::MainCam, size, Enum::SmoothCamera::Dir::Hor);
//   camera->Rect = SmoothCamera::Extent{halfWidth, halfHeight};
//   camera->CameraSlide();   // once per frame, from the owner's schedule
//   camera->CamReset();      // before the owner lets it go
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/UIFrame/CameraDragBlock.h"
#include "prepare_require/vector3.h"

namespace layer {

namespace Enum::SmoothCamera {
enum class Step { Static = 1, Move = 2, Slide = 3 };
enum class Dir { Null = 0, Hor = 1, Ver = 2 };
}  // namespace Enum::SmoothCamera

class SmoothCamera {
public:
    // World units per frame: the speed lost per glide step, and the speed
    // below which an axis counts as stopped.
    static constexpr double CAMERA_DECELERATION = 0.016;
    // The open dialogs that block drags, shared by every camera; the dialogs
    // keep it.
    [[nodiscard]] static int DialogOpenCount() { return CameraDragBlock::DialogOpenCount(); }

    // Half width (x) and half height (y) of the allowed rectangle.
    struct Extent {
        double x = 0;
        double y = 0;
    };

    // Adds the three pointer actions to the host input manager.
    SmoothCamera(Tavu::Transform* camTran, double camSize, Enum::SmoothCamera::Dir dir = Enum::SmoothCamera::Dir::Null);
    // Takes the actions off the input manager when the owner has not.
    ~SmoothCamera();
    SmoothCamera(const SmoothCamera&) = delete;
    SmoothCamera& operator=(const SmoothCamera&) = delete;

    void OnDownAction();
    // deltM: the pointer's movement since the last move event, in screen pixels.
    void OnMoveAction(double deltMx, double deltMy);
    void OnUpAction();
    // One glide step; the owner calls it once per frame.
    void CameraSlide();
    // Moves the camera there, clamped to Rect; nothing while Rect is absent.
    void CamSetPos(const LVector3& camPos);
    template <HasXYZ V>
    void CamSetPos(const V& camPos) {
        CamSetPos(LVector3(camPos.x, camPos.y, camPos.z));
    }
    // Removes the three input actions; the position stays.
    void CamReset();
    // Back to the start position, without clamping.
    void CamPosReset();

    Tavu::Ref<Tavu::Transform> CamTran;
    std::optional<Enum::SmoothCamera::Step> Step;  // absent until the first pointer event
    double deltPosX = 0;
    double deltPosY = 0;
    double camSizeY = 0;
    double camSizeX = 0;
    Enum::SmoothCamera::Dir Dir = Enum::SmoothCamera::Dir::Null;
    std::optional<Extent> Rect;

    [[nodiscard]] bool FreeX() const { return Dir != Enum::SmoothCamera::Dir::Ver; }
    [[nodiscard]] bool FreeY() const { return Dir != Enum::SmoothCamera::Dir::Hor; }
    [[nodiscard]] bool Listening() const { return listening_; }

private:
    [[nodiscard]] LVector3 Position() const;

    // The actions reach the camera through this handle, which goes empty when
    // the camera does: the input manager may still hold an action it is walking.
    std::shared_ptr<SmoothCamera*> self_;
    std::shared_ptr<const std::function<void()>> DownAction;
    std::shared_ptr<const std::function<void(double, double)>> MoveAction;
    std::shared_ptr<const std::function<void()>> UpAction;
    bool listening_ = false;
};

}  // namespace layer
