// A clickable object of the lobby scene, bound from the root of each
// workshop decoration (and of any other clickable scene object): it leads to
// a game function, enters the scene's function map and the label layer while
// it lives, and twinkles while the player previews decorations.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/Animator.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class LobbySceneItem : public ScriptBehaviourBase {
    LAYER_CLASS(LobbySceneItem)
public:
    // Outlets and tuning of the decoration prefab.
    std::optional<std::int32_t> FuncId;  // tuning "FuncId"; absent: leads nowhere
    std::optional<std::int32_t> WorkShopId;  // set when the decoration is placed
    Tavu::Ref<Tavu::Transform> Anchor_title;  // scene point of the title plate
    Tavu::Ref<Tavu::Transform> Anchor_tip;    // scene point of the bubble
    Tavu::Ref<Tavu::Animation> ani;           // the twinkle's player; may be absent

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // Enters the scene's function map under FuncId.
    void Awake() override;
    // Adds its title and bubble to the label layer.
    void Start() override;
    // Leaves the label layer, then the function map (only while it is still the entry).
    void OnDestroy() override;

    // Called once the decoration is placed at a workshop; stores the workshop.
    virtual void LobbySceneItemInit(std::int32_t workShopId);
    // close: plays the scene's twinkle clip from its end (no speed or wrap),
    // ending a running twinkle; otherwise from its start at the scene's
    // twinkle speed, looping. Nothing without ani.
    virtual void PlayTwinkleAni(bool close);
    // A tap: a locked function shows its lock message, an unlocked one jumps.
    virtual void GetClick();
    // Whether the label layer shows a title: not without a function, not for the town.
    [[nodiscard]] virtual bool NeedShowName() const;
    // Whether the label layer shows a bubble: gathering, cultivation and mail.
    [[nodiscard]] virtual bool NeedShowTipBubble() const;
};

// The stove, the item of the alchemy function; the first-entry episode plays its animator.
class LobbySceneStoveItem : public LobbySceneItem {
    LAYER_CLASS(LobbySceneStoveItem)
public:
    Tavu::Ref<Tavu::Animator> ani_stove;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
};

// The way to the town: its marker is shown while the town is unlocked, set
// once when the decoration is placed.
class LobbySceneTownItem : public LobbySceneItem {
    LAYER_CLASS(LobbySceneTownItem)
public:
    Tavu::Ref<Tavu::GameObject> tran_lockTip;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void LobbySceneItemInit(std::int32_t workShopId) override;
    // The item's function is unlocked (asked without a message).
    [[nodiscard]] bool IsUnLock() const;
};

}  // namespace layer
