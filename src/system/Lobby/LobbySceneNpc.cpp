/*
 * Shows a task tip over an NPC, with the scene object acting as its own label element and its own
 * key. Awake listens to the task event; Start registers with the label layer, creates the tip and
 * refreshes it. The layer just borrows this object, so OnDestroy must withdraw it before it is
 * gone.
 */
#include "system/Lobby/LobbySceneNpc.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Town/TipItem.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

void LobbySceneNpc::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("Anchor_tip", Anchor_tip);
    b.Value("NpcID", NpcID);
}

void LobbySceneNpc::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnTaskChange, TriggerMgr::Callback::Bind<&LobbySceneNpc::OnTaskChange>(this));
}

void LobbySceneNpc::Start() {
    LobbyItemUIView* labels = LobbyItemUIView::Ins;
    if (!labels) {
        LogError("LobbySceneNpc.Start: no label layer for NPC", NpcID);
        return;
    }
    // The cast selects the form that leaves ownership here. The key stays the plain object
    // pointer, which can differ from the Element address, so removal must pass this as well.
    labels->AddLobbyItemUI(this, static_cast<LobbyItemUIView::Element*>(this));
    if (TipItem* tip = TipItem::Create(labels->transform ? labels->transform.get() : nullptr)) taskTipUI = tip->sceneObject;
    RefreshView();
}

void LobbySceneNpc::OnDestroy() {
    TriggerMgr::RemoveTriggerByTarget(this);
    // When the entry exists, this already runs Destroy through the layer, and the call below then
    // meets a null taskTipUI.
    if (LobbyItemUIView::Ins) LobbyItemUIView::Ins->RemoveLobbyItemUI(this);
    // Gone with the layer already, or never registered: the tip goes anyway.
    Destroy();
}

TipItem* LobbySceneNpc::Tip() const { return Tavu::BoundOn<TipItem>(taskTipUI.get()); }

void LobbySceneNpc::RefreshView() {
    TipItem* tip = Tip();
    const std::vector<TaskInfo*>* tasks = nullptr;
    if (GameData::Player && GameData::Player->NpcTask) {
        const auto& byNpc = *GameData::Player->NpcTask;
        // An NPC listed with an empty task list counts as having none, so its tip is hidden.
        if (auto found = byNpc.find(NpcID); found != byNpc.end() && !found->second.empty()) tasks = &found->second;
    }
    if (tip) {
        tip->sceneObject->SetActive(tasks != nullptr);
        // Just the first task reaches the tip: of three tasks, the other two are not shown.
        if (tasks && tasks->front()) tip->Refresh(*tasks->front());
    }
    OnUpdateView(0);
}

void LobbySceneNpc::OnUpdateView(double) {
    if (!taskTipUI || !Anchor_tip) return;
    taskTipUI->transform()->localPosition = Tavu::QZ::SwitchPosFromSceneToUI(Anchor_tip->position());
}

void LobbySceneNpc::Destroy() {
    Tavu::QZ::Destroy(taskTipUI);
    taskTipUI = nullptr;
}

LAYER_REGISTER_CLASS(LobbySceneNpc);

LAYER_MODULE("system/Lobby/LobbySceneNpc", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
