// A building's object in the town scene: its lock tip shows while the
// building is locked and follows every task and level change.
#pragma once

#include <cstdint>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class BuildingSceneItem : public Object {
    LAYER_CLASS(BuildingSceneItem)
public:
    Tavu::Ref<Tavu::GameObject> tran_lockTip;
    int buildingId = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void BuildingRefresh();

private:
    void OnChange(const Values&) { BuildingRefresh(); }
};

}  // namespace layer
