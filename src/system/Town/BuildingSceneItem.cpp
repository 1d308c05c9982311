/*
 * Keeps a building's lock marker in step with its unlock state. Start draws it once; afterwards
 * the task and level triggers registered in Awake both lead through OnChange to the same refresh,
 * until OnDestroy takes them off.
 */
#include "system/Town/BuildingSceneItem.h"

#include "prepare_require/ModuleLoader.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

namespace {
using Trigger = Enum::TriggerMgr;
}

void BuildingSceneItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("tran_lockTip", tran_lockTip);
    b.Value("buildingId", buildingId);
}

void BuildingSceneItem::Awake() {
    TriggerMgr::AddTrigger(Trigger::OnTaskChange, TriggerMgr::Callback::Bind<&BuildingSceneItem::OnChange>(this));
    TriggerMgr::AddTrigger(Trigger::CharacterLevelChange, TriggerMgr::Callback::Bind<&BuildingSceneItem::OnChange>(this));
}

void BuildingSceneItem::Start() { BuildingRefresh(); }

void BuildingSceneItem::OnDestroy() {
    // Each removal binds the same method and object as its registration in Awake; a trigger left
    // behind would keep a callback to a destroyed object.
    TriggerMgr::RemoveTrigger(Trigger::OnTaskChange, TriggerMgr::Callback::Bind<&BuildingSceneItem::OnChange>(this));
    TriggerMgr::RemoveTrigger(Trigger::CharacterLevelChange,
                              TriggerMgr::Callback::Bind<&BuildingSceneItem::OnChange>(this));
}

void BuildingSceneItem::BuildingRefresh() {
    if (tran_lockTip) tran_lockTip->SetActive(!VeltaraTool::IsBuildingUnlock(buildingId).unlocked);
}

LAYER_REGISTER_CLASS(BuildingSceneItem);

LAYER_MODULE("system/Town/BuildingSceneItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
