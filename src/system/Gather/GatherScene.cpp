/*
 * Builds an area's scene from its prefab and renders it through the scene's own camera into a
 * picture of the dialog. EnterGatherView removes the previous scene, creates the new one and has
 * RTRelation set up texture and camera range; EnterExploreView needs that scene to place the team
 * and start the scrolling. SetGatherCameraPos moves the camera only once RTRelation has set the
 * range. Awake registers the scrolling callback with the scheduler and OnDestroy takes it out
 * again.
 */
#include "system/Gather/GatherScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "cfg_msg/area.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

namespace {
// The camera's field of view is in degrees while std::tan expects radians: 180 becomes pi.
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

// ---------------------------------------------------------------------------
void GatherSceneElf::Start() {
    TurnFace(false);
    PlaySkeletonAni("move", std::nullopt, true, false);
}

// ---------------------------------------------------------------------------
GatherSceneArea* GatherSceneArea::Create(Tavu::Transform* parent, const LVector3& localPos, const GatherAreaInfo& area) {
    if (!area.Cfg) {
        LogError("GatherSceneArea.Create: area type", area.Type, "has no area row");
        return nullptr;
    }
    // The area row's type picks the prefab: type 3 loads "prefabs/scene/caiji/GatherScene_3".
    const std::string path = std::string(kPrefabFolder) + std::to_string(area.Cfg->type());
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, parent);
    if (!g) return nullptr;
    g->transform()->localPosition = {localPos.x, localPos.y, localPos.z};
    auto* scene = Tavu::BoundOn<GatherSceneArea>(g);
    if (!scene) LogError("GatherSceneArea.Create: the prefab", path, "binds no GatherSceneArea");
    return scene;
}

void GatherSceneArea::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("front", front);
    b.Element("mid", mid);
    b.Element("behind", behind);
    b.Element("rtCam", rtCam);
    b.Node("rangeTran", rangeTran);
    b.Node("elfContainer", elfContainer);
    b.Value("frontSpeed", frontSpeed);
    b.Value("midSpeed", midSpeed);
    b.Value("behindSpeed", behindSpeed);
}

void GatherSceneArea::Awake() {
    // The callback is bound to this object by plain pointer, so it must not outlive it; OnDestroy
    // removes it.
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddSchedule(ScheduleUtil::Callback::Bind<&GatherSceneArea::GatherSceneAreaUpdate>(this));
    // A layer that is not bound leaves its material null, and the update passes over it.
    frontMat = front ? front->material() : nullptr;
    midMat = mid ? mid->material() : nullptr;
    behindMat = behind ? behind->material() : nullptr;
    // Anchors keep the order of the container's children; ElfsEnter gives team member i anchor i.
    elfPaArr.clear();
    if (elfContainer)
        for (int i = 0; i < elfContainer->childCount(); ++i)
            elfPaArr.push_back(elfContainer->GetChild(i)->gameObject()->TransformRef());
    // Before Create places the root: the prefab's root stands at the origin.
    if (rtCam) oriCamPos = rtCam->gameObject()->transform()->position();
    // The layers stand still until TurnMove(true), which EnterExploreView calls.
    moveOnOff = false;
}

void GatherSceneArea::OnDestroy() {
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
    gatherElfHandlerArr.clear();
    frontMat = midMat = behindMat = nullptr;
}

void GatherSceneArea::RTRelation(Tavu::UI::UIRawImage* rawImage) {
    if (!rawImage || !rtCam || !rangeTran) {
        LogError("GatherSceneArea.RTRelation: no picture, camera or range marker; the camera range is not set");
        return;
    }
    const Tavu::Vector2 size = rawImage->gameObject()->transform()->sizeDelta;
    // Written as "not greater than 0" so that NaN is refused too. The height divides the width
    // further down and both become pixel counts.
    if (!(size.y > 0) || !(size.x > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        LogError("GatherSceneArea.RTRelation: the picture is", size.x, "by", size.y,
                 "; the camera range is not set");
        return;
    }
    // Whole pixels, at least one each way.
    auto pixels = [](double units) { return units < 1 ? 1 : units > 16384 ? 16384 : static_cast<int>(std::lround(units)); };
    // The sizes are rounded and limited: 0.4 becomes 1, 640.6 becomes 641 and 20000 becomes 16384.
    renderTexture = std::make_shared<Tavu::RenderTexture>(pixels(size.x), pixels(size.y), 0);
    ++Tavu::RenderTexture::made;
    // Camera and picture hold the same texture: what the one draws, the other shows.
    rtCam->targetTexture = renderTexture;
    rawImage->texture = renderTexture;
    rawImage->texturePath.clear();

    // Half the vertical view angle; b is that angle scaled by the picture's width over its height.
    const double a = rtCam->fieldOfView / 2;
    const double b = a * size.x / size.y;
    const Tavu::Vector3 marker = rangeTran->position();
    const Tavu::Vector3 cam = rtCam->gameObject()->transform()->position();
    // Distance in z from the camera to the range marker. The visible height there is 2 * d *
    // tan(a): a field of view of 60 and a distance of 10 give 20 * tan(30 degrees), about 11.55.
    const double d = marker.z - cam.z;
    const double vh = 2 * d * std::tan(Radians(a));
    const double vw = 2 * d * std::tan(Radians(b));
    // What the marker's scale leaves beyond the visible part is the travel to either side of the
    // centre. A scale of 15 less 11.55 leaves 3.45, so a centre of 2 gives -1.45 to 5.45. When
    // more is visible than the scale covers, the value is negative and the minimum exceeds the
    // maximum.
    const double rh = rangeTran->localScale.y - vh;
    const double rw = rangeTran->localScale.x - vw;
    const double cx = oriCamPos.x + marker.x;
    const double cy = oriCamPos.y + marker.y;
    rangeX = Range{cx - rw, cx + rw};
    rangeY = Range{cy - rh, cy + rh};
}

void GatherSceneArea::ElfsEnter(const GatherAreaInfo& area) {
    gatherElfHandlerArr.clear();
    for (std::size_t i = 0; i < area.ElfArr.size(); ++i) {
        ElfInfo* elf = area.ElfArr[i];
        auto handler = std::make_shared<GatherSceneElf>(elf);
        // Stored before the anchor is looked up, so handler i belongs to team member i even when
        // that elf stays unplaced.
        gatherElfHandlerArr.push_back(handler);
        Tavu::Transform* anchor = i < elfPaArr.size() ? elfPaArr[i].get() : nullptr;
        if (!anchor) {
            LogError("GatherSceneArea.ElfsEnter: no anchor", i + 1, "for the team of area", area.Type,
                     "; the elf stays unplaced");
            continue;
        }
        SceneElfController::Create(anchor, LVector3(0, 0, 0), handler);
    }
}

void GatherSceneArea::SetGatherCameraPos(std::optional<Tavu::Vector3> camPos) {
    if (!camPos) {
        LogError("camPos is nil");
        return;
    }
    // Both ranges are empty until RTRelation has succeeded; before that the camera is not moved.
    if (!rangeX || !rangeY) {
        LogError("range is not set");
        return;
    }
    // Below the minimum first, else above the maximum: a range whose
    // minimum passed its maximum still gives one answer.
    Tavu::Vector3 pos = *camPos;
    // With a range of 2 to 6, an x of 7 becomes 6. With a reversed range of 3 to 1, 2 becomes 3
    // and 5 becomes 1; std::clamp is undefined for such bounds.
    if (pos.x < rangeX->first)
        pos.x = rangeX->first;
    else if (pos.x > rangeX->second)
        pos.x = rangeX->second;
    if (pos.y < rangeY->first)
        pos.y = rangeY->first;
    else if (pos.y > rangeY->second)
        pos.y = rangeY->second;
    if (rtCam) rtCam->gameObject()->transform()->SetPosition(pos);
}

void GatherSceneArea::GatherSceneAreaUpdate(double dt) {
    if (!moveOnOff) return;
    // The shift is speed times elapsed time, so scrolling does not depend on the frame rate: speed
    // 0.5 over 0.02 adds 0.01.
    if (frontMat) frontMat->mainTextureOffset.x += frontSpeed * dt;
    if (midMat) midMat->mainTextureOffset.x += midSpeed * dt;
    if (behindMat) behindMat->mainTextureOffset.x += behindSpeed * dt;
}

// ---------------------------------------------------------------------------
void GatherScene::EnterGatherView(const GatherAreaInfo& area, Tavu::UI::UIRawImage* areaPic) {
    // The old scene goes first, so a failure further down leaves no scene selected rather than the
    // previous area's.
    OnGatherViewClose();
    if (!DefaultSceneObjectInfo::SceneRoot) {
        LogError("GatherScene.EnterGatherView: the host has no scene root");
        return;
    }
    GatherSceneArea* scene = GatherSceneArea::Create(DefaultSceneObjectInfo::SceneRoot, LVector3(0, 0, 0), area);
    selectedArea = Tavu::BoundRef<GatherSceneArea>(scene);
    // Has to follow Create: it uses the bound outlets and the camera position that Awake recorded.
    if (scene) scene->RTRelation(areaPic);
}

void GatherScene::EnterExploreView(const GatherAreaInfo& area) {
    GatherSceneArea* scene = selectedArea.get();
    if (!scene) {
        LogError("area == nil");
        return;
    }
    scene->ElfsEnter(area);
    scene->TurnMove(true);
}

void GatherScene::OnGatherViewClose() {
    if (GatherSceneArea* scene = selectedArea.get()) Tavu::QZ::Destroy(scene->sceneObject);
    // Cleared at once, so a following EnterExploreView finds no scene and reports it.
    selectedArea = nullptr;
}

LAYER_REGISTER_CLASS(GatherSceneArea);
LAYER_REGISTER_CLASS(GatherScene);

LAYER_MODULE("system/Gather/GatherScene", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
