// Scene placement and legacy clips of the host's utilities, the main camera,
// and the scene pictures' bounds.
#include <cmath>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Camera.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/UIElements.h"

namespace Tavu {

double QZ::PlayAnimation(Animation* animation, std::string_view clip, double start, std::optional<double> speed,
                         std::optional<WrapMode> wrap) {
    // A component can outlive its object's destruction, so the object is tested as well as the
    // pointer.
    if (!animation || !animation->gameObject() || animation->gameObject()->destroyed()) return 0;
    return animation->Play(clip, start, speed, wrap);
}

Vector3 QZ::SwitchPosFromSceneToUI(const Vector3& world) {
    // Counted before the camera check, so a conversion that yields the origin for lack of a camera
    // counts too.
    ++sceneToUIConversions;
    Camera* cam = Camera::Main();
    if (!cam || !DefaultSceneObjectInfo::MainCam) return {};
    Vector3 eye = DefaultSceneObjectInfo::MainCam->position();
    // A size that is no positive number would put every point at infinity.
    double size = std::isfinite(cam->orthographicSize) && cam->orthographicSize > 0 ? cam->orthographicSize
                                                                                      : Camera::kDefaultOrthographicSize;
    // With a canvas height of 1920 and a size of 5 this is 192, so a point 2 world units right of
    // the camera maps to x 384.
    double unitsPerWorld = GetRealSize().y / (2 * size);
    return {(world.x - eye.x) * unitsPerWorld, (world.y - eye.y) * unitsPerWorld, 0};
}

Camera* Camera::Main() {
    Transform* t = DefaultSceneObjectInfo::MainCam;
    if (!t || !t->gameObject() || t->gameObject()->destroyed()) return nullptr;
    // Asking for the main camera can change the scene: an object without a Camera component gets
    // one here.
    return t->gameObject()->GetOrAddComponent<Camera>();
}

SpriteRenderer::Bounds SpriteRenderer::bounds() const {
    GameObject* g = gameObject();
    if (!g) return {};
    Vector3 scale = g->transform()->lossyScale();
    // The second value is half the size, made positive so that a mirrored sprite keeps valid
    // bounds: width 4 at scale -0.5 gives 1.
    return {g->transform()->position(),
            {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, 0}};
}

namespace UI {
void UIImage::SetNativeSize() {
    GameObject* g = gameObject();
    if (!g) return;
    // The catalogue's size wins; sizes registered through SetPictureSize are used only for
    // pictures it does not know.
    if (auto size = PrefabCatalogue::PictureSize(sprite)) {
        g->transform()->sizeDelta = *size;
        return;
    }
    QZ::SetNativeSize(this);
}
}  // namespace UI

}  // namespace Tavu
