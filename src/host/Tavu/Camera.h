// The host's scene camera: where it is comes from its transform; what it
// sees is its orthographic size, half the view's height in world units.
#pragma once

#include <memory>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class RenderTexture;

class Camera : public Component {
public:
    static constexpr double kDefaultOrthographicSize = 5;
    bool orthographic = true;
    double orthographicSize = kDefaultOrthographicSize;
    // A perspective camera's vertical field of view, in degrees.
    double fieldOfView = 60;
    // Where it draws; none: the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The camera of the main camera object (DefaultSceneObjectInfo::MainCam),
    // added at its default size the first time it is asked for; null while
    // the host has no main camera.
    [[nodiscard]] static Camera* Main();
};

}  // namespace Tavu
