// The scenery of one gathering area, drawn into the prepare dialog's
// picture. GatherScene holds the one area scene that exists at a time;
// GatherSceneArea is bound to an area's scene prefab (three scrolling picture
// layers, a camera drawing into the picture, a range marker bounding where
// the camera may be dragged, anchors for the exploring elves); each
// GatherSceneElf makes one elf walk in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Tavu/Binders.h"
#include "host/Tavu/SceneRender.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/vector3.h"
#include "system/ComController/SceneElfController.h"

namespace layer {

class GatherAreaInfo;

class GatherSceneElf : public SceneElfHandler {
public:
    using SceneElfHandler::SceneElfHandler;
    // Faces right and walks ("move", looping).
    void Start() override;
};

class GatherSceneArea : public Object {
    LAYER_CLASS(GatherSceneArea)
public:
    static constexpr std::string_view kPrefabFolder = "prefabs/scene/caiji/GatherScene_";
    using Range = std::pair<double, double>;  // minimum, maximum

    // Outlets.
    Tavu::Ref<Tavu::MeshRenderer> front;
    Tavu::Ref<Tavu::MeshRenderer> mid;
    Tavu::Ref<Tavu::MeshRenderer> behind;
    Tavu::Ref<Tavu::Camera> rtCam;
    Tavu::Ref<Tavu::Transform> rangeTran;
    Tavu::Ref<Tavu::Transform> elfContainer;
    double frontSpeed = 0;
    double midSpeed = 0;
    double behindSpeed = 0;

    // State.
    Tavu::Material* frontMat = nullptr;
    Tavu::Material* midMat = nullptr;
    Tavu::Material* behindMat = nullptr;
    bool moveOnOff = false;
    std::vector<Tavu::Ref<Tavu::Transform>> elfPaArr;
    std::vector<std::shared_ptr<GatherSceneElf>> gatherElfHandlerArr;
    Tavu::Vector3 oriCamPos;
    std::optional<Range> rangeX;
    std::optional<Range> rangeY;
    std::shared_ptr<Tavu::RenderTexture> renderTexture;  // goes with the scene

    // The scene of the area's type under parent at localPos; null, with an
    // error record, for an area without a row or a type without a prefab.
    static GatherSceneArea* Create(Tavu::Transform* parent, const LVector3& localPos, const GatherAreaInfo& area);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    // Draws into the picture at its size and bounds the camera for it.
    void RTRelation(Tavu::UI::UIRawImage* rawImage);
    // One walking elf per member of the area's team, on the anchors in order.
    void ElfsEnter(const GatherAreaInfo& area);
    void TurnMove(bool on) { moveOnOff = on; }
    // Moves the camera to the position kept inside the range; z as given.
    void SetGatherCameraPos(std::optional<Tavu::Vector3> camPos);
    void GatherSceneAreaUpdate(double dt);
};

class GatherScene : public Single<GatherScene> {
    LAYER_CLASS(GatherScene)
public:
    // Read as none once its scene object has gone (a scene load clears the root).
    Tavu::BoundRef<GatherSceneArea> selectedArea;

    // Replaces any area scene by the one of the area, bound to the picture.
    void EnterGatherView(const GatherAreaInfo& area, Tavu::UI::UIRawImage* areaPic);
    // The team walks in and the layers scroll; "area == nil" without a scene.
    void EnterExploreView(const GatherAreaInfo& area);
    // Destroys the area scene, when there is one.
    void OnGatherViewClose();
};

}  // namespace layer
