// The button board, a developer test scene ("TestViewController"): its view
// "prefabs/ui/view0/View0" has an exit button, a button to the scene
// "View1Controller" and fourteen buttons, each labelled and wired from
// testBtnInfoList. No part of the game pushes this scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

struct TestBtnInfo {
    std::string label;
    std::function<void()> action;
};
// The board's buttons, btn1 to btn14 in order.
[[nodiscard]] const std::vector<TestBtnInfo>& testBtnInfoList();

class TestViewController : public ScriptBehaviourBase {
    LAYER_CLASS(TestViewController)
public:
    static inline TestViewController* Ins = nullptr;
    static constexpr std::string_view kViewPrefab = "prefabs/ui/view0/View0";
    static constexpr std::string_view kBuyCoinPopup = "prefabs/ui/Common/UIBuyCoinPopup";
    static constexpr std::string_view kClickEffectKey = "click_effect_switch";
    static constexpr int kGuide = 5310303;
    static constexpr int kMoveGuide = 5310304;

    TestViewController();
    ~TestViewController() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnBtnPop();

    // The board's view while it exists.
    Tavu::Ref<Tavu::GameObject> view;
    // The board's button i (1 to 14), or null.
    [[nodiscard]] Tavu::GameObject* Button(int i) const;

private:
    void BuildView();
};

}  // namespace layer
