// The journal's tabs and its two lists: tab 1 the main line's chapters,
// every other tab the side tasks of the building at its position.
#pragma once

#include "host/Tavu/GameObject.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class ToggleGroup;

class HandaccountPanel : public Object {
    LAYER_CLASS(HandaccountPanel)
public:
    static constexpr int kMainListId = 1;

    Tavu::Ref<Tavu::GameObject> node_main;
    Tavu::Ref<Tavu::ScrollList> scrollview_main;
    Tavu::Ref<Tavu::GameObject> node_assistant;
    Tavu::Ref<Tavu::ScrollList> scrollview_assistant;
    ToggleGroup* tab_group = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows tab i: the chapters for tab 1 (chapter 1 expanded again), the
    // side tasks of building row i otherwise.
    void Switch(int index);

private:
    void OnShowDetail(const Values&) {}
};

}  // namespace layer
