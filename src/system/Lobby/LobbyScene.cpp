/*
 * Runs the lobby scene from events, taps and one scheduled call per frame. Awake registers the
 * listeners and builds the camera control, Start places the player's stored decorations, and
 * OnDestroy takes back what Awake registered. Scene items are reached in two ways: by function id
 * through SceneItemDic, which the items enter and leave themselves, and by workshop id through the
 * anchor node that holds the decoration. The event listeners just turn loosely typed arguments
 * into ids and flags and hand them to the public operations.
 */
#include "system/Lobby/LobbyScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "cfg_msg/workshop.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Camera.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/InputHelper.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbySceneItem.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
using Ev = Enum::TriggerMgr;

// A whole-number argument of an event; none when absent or no whole number.
std::optional<std::int32_t> IdArg(const Values& args, std::size_t index) {
    const Value& v = TriggerArg(args, index);
    if (!v.IsNumber()) return std::nullopt;
    const double n = v.AsNumber();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The range is checked before the cast because casting a double outside int32 is undefined. So
    // 3.0 gives 3, while 3.5 and 3000000000 give none.
    if (!(n >= INT32_MIN && n <= INT32_MAX) || n != std::floor(n)) return std::nullopt;
    return static_cast<std::int32_t>(n);
}
bool TruthArg(const Values& args, std::size_t index) { return TriggerArg(args, index).Truthy(); }
}  // namespace

void LobbyScene::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("Lobby", Lobby);
    b.Node("mini", mini);
    b.Element("monv", monv);
    b.Node("paxiumu", paxiumu);
    b.Value("twinkleAniName", twinkleAniName);
    b.Value("twinkleAniSpeed", twinkleAniSpeed);
}

void LobbyScene::Awake() {
    // Each registration here needs its counterpart in OnDestroy, built from the same event, method
    // and object; one left over would call into a destroyed scene.
    TriggerMgr::AddTrigger(Ev::LobbyDecorateChange, TriggerMgr::Callback::Bind<&LobbyScene::OnDecorateChange>(this));
    TriggerMgr::AddTrigger(Ev::LobbyCamFocus, TriggerMgr::Callback::Bind<&LobbyScene::OnCamFocus>(this));
    TriggerMgr::AddTrigger(Ev::DecoTwinkle, TriggerMgr::Callback::Bind<&LobbyScene::OnDecoTwinkle>(this));
    TriggerMgr::AddTrigger(Ev::SceneNameShowHide, TriggerMgr::Callback::Bind<&LobbyScene::OnSceneNameShowHide>(this));
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddSchedule(ScheduleUtil::Callback::Bind<&LobbyScene::LobbySceneUpdate>(this));
    InputHelper::Register(InputHelper::Callback::Bind<&LobbyScene::OnClick>(this));

    Tavu::Camera* cam = Tavu::Camera::Main();
    // Without a main camera the default size is used, so HomeCamra is built in either case.
    double size = cam ? cam->orthographicSize : Tavu::Camera::kDefaultOrthographicSize;
    HomeCamra = std::make_unique<SmoothCamera>(DefaultSceneObjectInfo::MainCam, size, Enum::SmoothCamera::Dir::Hor);
    if (Lobby) {
        Tavu::SpriteRenderer::Bounds bounds = Lobby->bounds();
        // Extents are half sizes: a backdrop 20 wide and 10 high gives a Rect of 10 and 5.
        HomeCamra->Rect = SmoothCamera::Extent{bounds.extents.x, bounds.extents.y};
    } else {
        LogError("LobbyScene.Awake: the scene has no backdrop; the camera is not bounded");
    }
    HomeCamra->CamPosReset();
}

void LobbyScene::Start() {
    // Without a player or stored choices, the anchors keep whatever the scene prefab put there.
    if (!GameData::Player || !GameData::Player->WorkshopDecorates) return;
    // A copy: placing a decoration may reach code that changes the player's choices.
    const std::map<std::int32_t, std::int32_t> decorates = *GameData::Player->WorkshopDecorates;
    for (const auto& [workShopId, decorateId] : decorates) ChangeDecorate(workShopId, decorateId);
}

void LobbyScene::OnDestroy() {
    TriggerMgr::RemoveTrigger(Ev::LobbyDecorateChange, TriggerMgr::Callback::Bind<&LobbyScene::OnDecorateChange>(this));
    TriggerMgr::RemoveTrigger(Ev::LobbyCamFocus, TriggerMgr::Callback::Bind<&LobbyScene::OnCamFocus>(this));
    TriggerMgr::RemoveTrigger(Ev::DecoTwinkle, TriggerMgr::Callback::Bind<&LobbyScene::OnDecoTwinkle>(this));
    TriggerMgr::RemoveTrigger(Ev::SceneNameShowHide,
                              TriggerMgr::Callback::Bind<&LobbyScene::OnSceneNameShowHide>(this));
    // The schedule is dropped by its target object, unlike the triggers, which need the exact
    // callback again.
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
    InputHelper::Unregister(InputHelper::Callback::Bind<&LobbyScene::OnClick>(this));
    if (HomeCamra) HomeCamra->CamReset();
    // The base's teardown runs last, once the callbacks pointing at this object have been
    // withdrawn.
    Single<LobbyScene>::OnDestroy();
}

void LobbyScene::LobbySceneUpdate(double) {
    if (HomeCamra) HomeCamra->CameraSlide();
}

void LobbyScene::OnClick(Tavu::GameObject* obj) {
    if (!obj || obj->destroyed()) return;
    // An item without a function does not end the search: the tap goes on to the witch and figure
    // tests. An item with one consumes the tap, even if GetClick finds the function locked.
    if (auto* item = Tavu::BoundOn<LobbySceneItem>(obj); item && item->FuncId) {
        item->GetClick();
        return;
    }
    if (mini && obj == mini.get()) {
        // The animator is optional; the sound plays with or without it.
        if (monv) Tavu::QZ::PlayAnimation(monv.get(), kWitchTapClip, 0);
        Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kWitchTapSound), 1, false, true);
        return;
    }
    if (paxiumu && obj == paxiumu.get()) JumpController::JumpToNpc(kNpcOfFigure);
}

void LobbyScene::RegisterSceneItem(std::optional<std::int32_t> funcId, LobbySceneItem* sceneItem) {
    if (!funcId) return;
    // The latest registration wins. When a decoration is replaced, the new item may register
    // before the old one's teardown has run, which is why UnregisterSceneItem compares the item
    // and not just the id.
    SceneItemDic[*funcId] = Tavu::BoundRef<LobbySceneItem>(sceneItem);
}

void LobbyScene::UnregisterSceneItem(std::optional<std::int32_t> funcId, LobbySceneItem* sceneItem) {
    if (!funcId) return;
    auto it = SceneItemDic.find(*funcId);
    // A successor registered under the same function keeps its entry.
    if (it != SceneItemDic.end() && it->second.get() == sceneItem) SceneItemDic.erase(it);
}

LobbySceneItem* LobbyScene::GetSceneItem(std::int32_t funcId) const {
    auto it = SceneItemDic.find(funcId);
    return it == SceneItemDic.end() ? nullptr : it->second.get();
}

Tavu::Transform* LobbyScene::WorkshopAnchor(std::int32_t workshopId) const {
    if (!sceneObject) return nullptr;
    // Searched afresh on each call, so no anchor pointer is kept beyond the life of its node.
    // Workshop 3 is looked up as the child "3".
    Tavu::GameObject* anchor = sceneObject->FindChild(std::to_string(workshopId));
    return anchor && !anchor->destroyed() ? anchor->transform() : nullptr;
}

// The row, the decoration and the anchor are all checked before anything is destroyed, so a
// refused change logs an error and leaves the old decoration standing.
void LobbyScene::ChangeDecorate(std::int32_t workShopId, std::int32_t decorateId) {
    const cfg_gen::workshop_row* row = _cfg.get_workshop(workShopId);
    if (!row) {
        LogError("LobbyScene.ChangeDecorate: no workshop row for", workShopId);
        return;
    }
    const auto& items = row->item();
    auto at = std::find(items.begin(), items.end(), decorateId);
    // The row's item and home_view lists run in parallel: the position of the decoration id picks
    // the prefab path. With items 11, 12, 13 and decorateId 12, i is 1 and home_view(1) is placed.
    // If home_view held just one path, 1 >= 1 would refuse the change.
    const int i = static_cast<int>(at - items.begin());
    if (at == items.end() || i >= row->home_view_size()) {
        LogError("LobbyScene.ChangeDecorate: decoration", decorateId, "is not in the row of workshop", workShopId);
        return;
    }
    Tavu::Transform* anchor = WorkshopAnchor(workShopId);
    if (!anchor) {
        LogError("LobbyScene.ChangeDecorate: the scene has no anchor for workshop", workShopId);
        return;
    }
    // Kept as a handle: the teardown of the old decoration may reach far.
    Tavu::Ref<Tavu::Transform> anchorRef = anchor->gameObject()->TransformRef();
    Tavu::QZ::DestroyAllChild(anchor);
    // The raw anchor pointer may be used below just because this handle still reads as alive after
    // the teardown.
    if (!anchorRef) return;
    Tavu::GameObject* obj =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition(row->home_view(i), anchor->position(), anchor);
    if (!obj) return;
    // A prefab without a LobbySceneItem on its root is still placed, but GetDecorateScriptObj will
    // not find it, so it cannot twinkle.
    if (auto* item = Tavu::BoundOn<LobbySceneItem>(obj)) item->LobbySceneItemInit(workShopId);
}

void LobbyScene::CamFoucsOn(std::optional<std::int32_t> workShopId) {
    if (!HomeCamra) return;
    // OnCamFocus passes none for an argument that is absent or no whole number, so such an event
    // also sends the camera back to its start.
    if (!workShopId) {
        HomeCamra->CamPosReset();
        return;
    }
    Tavu::Transform* anchor = WorkshopAnchor(*workShopId);
    if (!anchor) {
        LogError("LobbyScene.CamFoucsOn: the scene has no anchor for workshop", *workShopId);
        return;
    }
    if (!HomeCamra->CamTran) return;
    Tavu::Vector3 cam = HomeCamra->CamTran->position();
    // Just x comes from the anchor: with the anchor at x 4 and the camera at (0, 1, -10), the
    // position passed on is (4, 1, -10).
    HomeCamra->CamSetPos(LVector3(anchor->position().x, cam.y, cam.z));
}

void LobbyScene::DecorateTwinkle(std::optional<std::int32_t> workShopId, bool close) {
    if (!workShopId) return;
    // A workshop with no decoration item is passed over without an error record.
    if (LobbySceneItem* item = GetDecorateScriptObj(*workShopId)) item->PlayTwinkleAni(close);
}

void LobbyScene::FurnitureNameLabelShowHide(bool show) {
    LobbyItemUIView* labels = LobbyItemUIView::Ins;
    // Switches the layer's own object and not the single labels, so labels under it keep their own
    // active flags and return as they were.
    if (labels && labels->sceneObject) labels->sceneObject->SetActive(show);
}

LobbySceneItem* LobbyScene::GetDecorateScriptObj(std::int32_t workshopId) const {
    Tavu::Transform* anchor = WorkshopAnchor(workshopId);
    if (!anchor) return nullptr;
    // Destroyed children are skipped because a replaced decoration may still be listed here right
    // after ChangeDecorate. The first living child with an item wins.
    for (const auto& child : anchor->gameObject()->children())
        if (!child->destroyed())
            if (auto* item = Tavu::BoundOn<LobbySceneItem>(child.get())) return item;
    return nullptr;
}

void LobbyScene::OnDecorateChange(const Values& args) {
    std::optional<std::int32_t> workShopId = IdArg(args, 0);
    std::optional<std::int32_t> decorateId = IdArg(args, 1);
    // Unlike the other listeners, this one has no meaning for a missing id, so both must be whole
    // numbers or the event is refused.
    if (!workShopId || !decorateId) {
        LogError("LobbyScene.ChangeDecorate: a workshop and a decoration id are needed");
        return;
    }
    ChangeDecorate(*workShopId, *decorateId);
}

void LobbyScene::OnCamFocus(const Values& args) { CamFoucsOn(IdArg(args, 0)); }

// A truthy second argument ends the twinkle, a falsy one starts it.
void LobbyScene::OnDecoTwinkle(const Values& args) { DecorateTwinkle(IdArg(args, 0), TruthArg(args, 1)); }

void LobbyScene::OnSceneNameShowHide(const Values& args) { FurnitureNameLabelShowHide(TruthArg(args, 0)); }

LAYER_REGISTER_CLASS(LobbyScene);

}  // namespace layer
