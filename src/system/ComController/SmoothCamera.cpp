/*
 * Turns pointer events into camera movement: a drag shifts the camera at once and leaves its last
 * step behind as a speed, and the release decides whether CameraSlide plays that speed out. Step
 * carries the phase between the pointer actions and the per-frame call, and deltPosX and deltPosY
 * carry the speed. Both drag and glide go through CamSetPos, so neither moves the camera until
 * Rect is set.
 */
#include "system/ComController/SmoothCamera.h"

#include <cmath>

#include "host/Veltara/InputManager.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/qz_screen_size.h"

namespace layer {

using Enum::SmoothCamera::Dir;
using Enum::SmoothCamera::Step;

SmoothCamera::SmoothCamera(Tavu::Transform* camTran, double camSize, Enum::SmoothCamera::Dir dir)
    : camSizeY(camSize), Dir(dir), self_(std::make_shared<SmoothCamera*>(this)) {
    if (camTran) CamTran = camTran->gameObject()->TransformRef();
    // Half the view's width follows from half its height: a camSizeY of 5 and a ratio of 0.5 give
    // 10.
    camSizeX = camSizeY / qz::GetScreenHWRatio();
    // The actions hold the camera weakly, so a copy that outlives it finds nothing to call.
    std::weak_ptr<SmoothCamera*> self = self_;
    DownAction = std::make_shared<const std::function<void()>>([self] {
        if (auto s = self.lock(); s && *s) (*s)->OnDownAction();
    });
    MoveAction = std::make_shared<const std::function<void(double, double)>>([self](double dx, double dy) {
        if (auto s = self.lock(); s && *s) (*s)->OnMoveAction(dx, dy);
    });
    UpAction = std::make_shared<const std::function<void()>>([self] {
        if (auto s = self.lock(); s && *s) (*s)->OnUpAction();
    });
    auto& input = Veltara::InputManager::Instance();
    input.AddDownAction(DownAction);
    input.AddMoveAction(MoveAction);
    input.AddUpAction(UpAction);
    listening_ = true;
}

SmoothCamera::~SmoothCamera() {
    *self_ = nullptr;
    // The handle is emptied first, so an action that runs during the removal no longer reaches
    // this camera.
    CamReset();
}

LVector3 SmoothCamera::Position() const {
    if (!CamTran) return {};
    const Tavu::Vector3 p = CamTran->position();
    return {p.x, p.y, p.z};
}

void SmoothCamera::OnDownAction() { Step = Step::Static; }

void SmoothCamera::OnMoveAction(double deltMx, double deltMy) {
    Step = Step::Move;
    // A drag that began on an interface object is that object's: like one
    // under an open dialog, it moves no camera.
    if (DialogOpenCount() > 0 || Veltara::InputManager::Instance().PressOnInterface()) return;
    LVector3 pos = Position();
    if (FreeX()) {
        deltPosX = deltMx / GameDefineData::SPRITE_PIXEL_PER_UNIT;
        // The camera moves against the pointer, so the scene appears to follow it.
        pos.x -= deltPosX;
    }
    if (FreeY()) {
        deltPosY = deltMy / GameDefineData::SPRITE_PIXEL_PER_UNIT;
        pos.y -= deltPosY;
    }
    CamSetPos(pos);
}

void SmoothCamera::OnUpAction() {
    // A locked axis counts as stopped, so it cannot keep the glide going.
    const bool stoppedX = !FreeX() || std::abs(deltPosX) < CAMERA_DECELERATION;
    const bool stoppedY = !FreeY() || std::abs(deltPosY) < CAMERA_DECELERATION;
    Step = stoppedX && stoppedY ? Step::Static : Step::Slide;
}

void SmoothCamera::CameraSlide() {
    if (Step != Step::Slide) return;
    LVector3 pos = Position();
    // Above 0 the speed falls; at 0 or below it rises, so a glide may end on
    // either side of 0.
    auto glide = [](double& coord, double& speed) {
        // Moves by the current speed before slowing: a speed of 0.05 gives steps of 0.05, 0.034
        // and 0.018, then 0.002 is under the threshold and the glide ends.
        coord -= speed;
        speed += speed > 0 ? -CAMERA_DECELERATION : CAMERA_DECELERATION;
    };
    if (FreeX()) glide(pos.x, deltPosX);
    if (FreeY()) glide(pos.y, deltPosY);
    CamSetPos(pos);
    // The release test doubles as the end test of the glide.
    OnUpAction();
}

void SmoothCamera::CamSetPos(const LVector3& camPos) {
    if (!Rect || !CamTran) return;
    double x = camPos.x;
    double y = camPos.y;
    if (FreeX()) {
        // The view's edge, not its centre, must stay inside: with Rect->x 20 and camSizeX 12 the
        // centre is held between -8 and 8. This needs a Rect no smaller than the view on a free
        // axis, or left would exceed right.
        const double right = Rect->x - camSizeX;
        const double left = -Rect->x + camSizeX;
        if (x > right)
            x = right;
        else if (x < left)
            x = left;
    }
    if (FreeY()) {
        const double top = Rect->y - camSizeY;
        const double bottom = -Rect->y + camSizeY;
        if (y > top)
            y = top;
        else if (y < bottom)
            y = bottom;
    }
    CamTran->SetPosition({x, y, camPos.z});
}

void SmoothCamera::CamReset() {
    // Makes a second call harmless, as when the owner calls this and the destructor follows.
    if (!listening_) return;
    auto& input = Veltara::InputManager::Instance();
    input.RemoveDownAction(DownAction);
    input.RemoveMoveAction(MoveAction);
    input.RemoveUpAction(UpAction);
    listening_ = false;
}

void SmoothCamera::CamPosReset() {
    if (CamTran) CamTran->SetPosition(GameDefineData::CamDefaultPos.ToVector3());
}

}  // namespace layer
