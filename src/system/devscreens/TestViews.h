// Two developer test views and the scene "View1Controller". UI0Controller
// tries the host's key-value store, a battle test, the analytics service and
// the view stack; UI1Controller the scene stack, the device clock and
// primitive objects. No part of the game opens them.
#pragma once

#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class UI0Controller : public ScriptBehaviourBase {
    LAYER_CLASS(UI0Controller)
public:
    static constexpr std::string_view kBattleIdKey = "_test_battle_id";
    static constexpr std::string_view kColliderKey = "_test_collider_multi";
    static constexpr std::string_view kOpenAniKey = "_battle_open_ani";
    static constexpr std::string_view kModelDisplayView = "ModelDisplayView";

    Tavu::Ref<Tavu::UI::UIInputField> input;
    Tavu::Ref<Tavu::UI::UIInputField> colliderInput;
    Tavu::Ref<Tavu::UIEventListener> battleBtn;
    Tavu::Ref<Tavu::UIEventListener> btnOpenAni;
    Tavu::Ref<Tavu::UI::UIText> openAniText;
    Tavu::Ref<Tavu::UIEventListener> btnAnalytics;
    Tavu::Ref<Tavu::UIEventListener> gvgBattleBtn;
    Tavu::Ref<Tavu::UIEventListener> btnGvgResult;
    Tavu::Ref<Tavu::UIEventListener> modelDisplay;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;

    void OnBattle();
    void OnOpenAni();
    void OnAnalytics();

private:
    void ShowOpenAni();
};

class UI1Controller : public ScriptBehaviourBase {
    LAYER_CLASS(UI1Controller)
public:
    Tavu::Ref<Tavu::UIEventListener> btnExit;
    Tavu::Ref<Tavu::UIEventListener> showTime;
    Tavu::Ref<Tavu::UIEventListener> btnFire;
    Tavu::Ref<Tavu::Transform> rootNode;
    // The spheres fired, while they exist.
    std::vector<Tavu::Ref<Tavu::GameObject>> balls;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Test();

    void OnShowTime();
    void OnFire();
};

class View1Controller : public ScriptBehaviourBase {
    LAYER_CLASS(View1Controller)
public:
    static constexpr std::string_view kViewPrefab = "prefabs/ui/view1/View1";
    // Its view goes under the game-start object's UI layout.
    void Awake() override;
};

}  // namespace layer
