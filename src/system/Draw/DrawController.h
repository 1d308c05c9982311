// The controller of the lucky-draw scene, "DrawController": it opens the
// draw window and takes the draw reply while the scene lives.
#pragma once

#include "prepare_require/Base/Single.h"

namespace Veltara {
class G2C_LuckDraw;
}

namespace layer {

class DrawController : public Single<DrawController> {
    LAYER_CLASS(DrawController)
public:
    void Awake() override;
    void OnDestroy() override;

    void LuckDrawCallback(const Veltara::G2C_LuckDraw& msg);
    // What the draw reply does once the scene has been left: the server
    // already took the price and gave the results.
    static void LuckDrawLate(const Veltara::G2C_LuckDraw& msg);
};

}  // namespace layer
