// The lobby scene, bound to the root of "prefabs/scene/home/all/Lobby": the
// backdrop the player slides sideways with the workshops, each showing the
// decoration the player chose for it, the witch and the NPC figure. It
// places decorations, routes taps, drives the camera and answers the
// decoration dialogs' preview events (123 to 126). Its instance is Ins while
// the scene exists.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/Value.h"
#include "system/ComController/SmoothCamera.h"

namespace layer {

class LobbySceneItem;

class LobbyScene : public Single<LobbyScene> {
    LAYER_CLASS(LobbyScene)
public:
    static constexpr std::string_view kPrefabPath = "prefabs/scene/home/all/Lobby";
    static constexpr std::string_view kWitchTapClip = "monvdonghuajiaohu";
    static constexpr std::string_view kWitchTapSound = "sounds/sfx_ig_se_female_adult_realize01.wav";
    static constexpr std::int64_t kNpcOfFigure = 7000002;

    // Outlets. The workshop anchors are the children named by the workshop
    // id in decimal, found when a decoration is placed.
    Tavu::Ref<Tavu::SpriteRenderer> Lobby;  // the backdrop; its half extents bound the camera
    Tavu::Ref<Tavu::GameObject> mini;       // the witch's tap target
    Tavu::Ref<Tavu::Animator> monv;         // the witch's animator
    Tavu::Ref<Tavu::GameObject> paxiumu;    // the figure that leads to an NPC
    std::string twinkleAniName;
    double twinkleAniSpeed = 1;

    std::unique_ptr<SmoothCamera> HomeCamra;
    // Function id -> the item registered for it; an item gone reads as null.
    std::map<std::int32_t, Tavu::BoundRef<LobbySceneItem>> SceneItemDic;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Listens to 123-126, schedules the per-frame call, listens to taps, builds the camera.
    void Awake() override;
    // Places every decoration the player chose.
    void Start() override;
    // Undoes the wake; the camera stays where it is.
    void OnDestroy() override;

    // Per frame: the camera's glide.
    void LobbySceneUpdate(double dt);
    // Tap listener: an item with a function, the witch, the NPC figure, in that order.
    void OnClick(Tavu::GameObject* obj);

    // Stores the item under the function id; an absent id is ignored.
    void RegisterSceneItem(std::optional<std::int32_t> funcId, LobbySceneItem* sceneItem);
    // Removes the entry only while it still holds that very item; an absent id is ignored.
    void UnregisterSceneItem(std::optional<std::int32_t> funcId, LobbySceneItem* sceneItem);
    // The item registered for a function; null when none or gone.
    [[nodiscard]] LobbySceneItem* GetSceneItem(std::int32_t funcId) const;

    // Replaces a workshop's decoration by another of its row (event 123).
    void ChangeDecorate(std::int32_t workShopId, std::int32_t decorateId);
    // Without a workshop: back to the start position; with one: the x of its
    // anchor, y and z kept, inside the backdrop (event 124).
    void CamFoucsOn(std::optional<std::int32_t> workShopId);
    // Starts or ends the twinkle of a workshop's decoration (event 125).
    void DecorateTwinkle(std::optional<std::int32_t> workShopId, bool close);
    // Shows or hides the label layer with every title and bubble (event 126).
    void FurnitureNameLabelShowHide(bool show);
    // The scene item of the decoration at a workshop's anchor; null when none.
    [[nodiscard]] LobbySceneItem* GetDecorateScriptObj(std::int32_t workshopId) const;
    // The anchor of a workshop; null when the scene has none.
    [[nodiscard]] Tavu::Transform* WorkshopAnchor(std::int32_t workshopId) const;

private:
    // The events' listeners: they read the arguments and call the operations above.
    void OnDecorateChange(const Values& args);
    void OnCamFocus(const Values& args);
    void OnDecoTwinkle(const Values& args);
    void OnSceneNameShowHide(const Values& args);
};

}  // namespace layer
