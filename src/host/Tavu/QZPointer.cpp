// The pointer between the screen, the canvas and the scene.
#include <cmath>

#include "host/Tavu/Camera.h"
#include "host/Tavu/QZ.h"

namespace Tavu {

Vector3 QZ::ScreenToCanvasPos(const Vector3& screen) {
    if (screen_width_ <= 0 || screen_height_ <= 0) return {};
    // On a 540 by 960 screen with a 1080 by 1920 canvas, the point (270, 960) gives (0, 960), the
    // middle of the top edge.
    return {(screen.x / screen_width_ - 0.5) * real_size_.x, (screen.y / screen_height_ - 0.5) * real_size_.y, 0};
}

Vector3 QZ::SwitchMousePosToScenePos(Transform* camera, double depth) {
    if (!camera || !camera->gameObject() || camera->gameObject()->destroyed()) return {0, 0, depth};
    const Camera* cam = camera->gameObject()->GetComponent<Camera>();
    double size = cam ? cam->orthographicSize : Camera::kDefaultOrthographicSize;
    if (!std::isfinite(size) || size <= 0) size = Camera::kDefaultOrthographicSize;
    // A canvas height of 1920 and a size of 5 give 192 canvas units per world unit, so a pointer
    // at x 96 lands 0.5 to the right of the camera.
    const double unitsPerWorld = GetRealSize().y / (2 * size);
    const Vector3 eye = camera->position();
    const Vector3 canvas = ScreenPos2CanvasPos();
    // Without a usable canvas height the division below would fail, so the camera's own place is
    // used.
    if (!std::isfinite(unitsPerWorld) || unitsPerWorld <= 0) return {eye.x, eye.y, depth};
    return {eye.x + canvas.x / unitsPerWorld, eye.y + canvas.y / unitsPerWorld, depth};
}

}  // namespace Tavu
