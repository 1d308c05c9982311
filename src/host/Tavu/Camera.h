// The host's scene camera: where it is comes from its transform; what it
// sees is its orthographic size, half the view's height in world units.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu {

class Camera : public Component {
public:
    static constexpr double kDefaultOrthographicSize = 5;
    bool orthographic = true;
    double orthographicSize = kDefaultOrthographicSize;

    // The camera of the main camera object (DefaultSceneObjectInfo::MainCam),
    // added at its default size the first time it is asked for; null while
    // the host has no main camera.
    [[nodiscard]] static Camera* Main();
};

}  // namespace Tavu
