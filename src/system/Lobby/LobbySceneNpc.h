// An NPC figure of the lobby scene: it is its own element of the label
// layer and shows a task tip over its head while the NPC has tracked tasks.
#pragma once

#include <cstdint>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"
#include "system/Lobby/LobbyItemUIView.h"

namespace layer {

class TipItem;

class LobbySceneNpc : public Object, public LobbyItemUIView::Element {
    LAYER_CLASS(LobbySceneNpc)
public:
    Tavu::Ref<Tavu::Transform> Anchor_tip;
    std::int32_t NpcID = 0;  // tuning "NpcID"
    // The tip's object; its bound TipItem dies with it.
    Tavu::Ref<Tavu::GameObject> taskTipUI;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Listens to task changes.
    void Awake() override;
    // Registers itself in the label layer, makes its tip, refreshes.
    void Start() override;
    // Stops listening and leaves the label layer (its tip goes with it).
    void OnDestroy() override;

    void OnUpdateView(double dt) override;
    void RefreshView() override;
    void Destroy() override;

    [[nodiscard]] TipItem* Tip() const;

private:
    void OnTaskChange(const Values&) { RefreshView(); }
};

}  // namespace layer
