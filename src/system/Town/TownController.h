// The controller of the town scene, "TownController": it opens the town
// window, builds the town's scene object, holds the reply handlers of the
// town's functions while the town is current (entrusts, shops, prayer and
// study data) and switches the music. Its Ins outlives the scene: the next
// visit binds the same instance, whose fields its wake resets.
#pragma once

#include <string_view>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/Single.h"

namespace Veltara {
class G2C_GetPrayData;
class G2C_GetStudy;
}  // namespace Veltara

namespace layer {

class TownController : public Single<TownController> {
    LAYER_CLASS(TownController)
public:
    static constexpr std::string_view kScenePrefab = "prefabs/scene/town/town";
    static constexpr std::string_view kMusic = "sounds/BGM_village.mp3";

    Tavu::Ref<Tavu::GameObject> sceneView;

    void Awake() override;
    // Keeps Ins (the base's destroy is not called).
    void OnDestroy() override;

    void GetPrayDataCB(const Veltara::G2C_GetPrayData& msg);
    void GetStudyCB(const Veltara::G2C_GetStudy& msg);

private:
    void Handlers(bool add);
};

// The town scene's own class: nothing creates it.
class TownScene : public Single<TownScene> {
    LAYER_CLASS(TownScene)
};

}  // namespace layer
