// The cultivation scene object: one container per page, the pots of the
// shown page only, the focus pot of the edit and focus modes, the dark
// background outside play mode, and the pointer turned into taps, long
// presses that start editing, and swipe harvests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "host/Tavu/Collider.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Veltara/InputManager.h"
#include "prepare_require/Base/Single.h"
#include "system/Potting/PottingController.h"

namespace layer {

class CultivatePot;

class PottingScene : public Single<PottingScene> {
    LAYER_CLASS(PottingScene)
public:
    static constexpr double TAB_SHOW_DIS = -0.5;
    static constexpr double BG_SCENE_DIS = -0.2;
    static constexpr double BG_MASK_DIS = -2;
    static constexpr double PRESS_TIME_POINT = 0.3;

    Tavu::Ref<Tavu::SpriteRenderer> blackBg;
    Tavu::Ref<Tavu::SpriteRenderer> PottingSceneImg;  // outlet "PottingScene"
    Tavu::Ref<Tavu::BoxCollider> bgBoxCollider;

    // page -> index -> the pot's scene object (the current page only).
    std::map<std::int32_t, std::map<std::int32_t, Tavu::Ref<Tavu::GameObject>>> CultivatePotArr;
    std::map<std::int32_t, Tavu::Ref<Tavu::Transform>> TabTrans;
    std::vector<double> groovePosYArr;  // index i's height at [i - 1]
    double pressTime = 0;
    std::optional<std::int32_t> FocusPotTab, FocusPotPos;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    void StartSwitchTab(std::optional<std::int32_t> oldPage, std::int32_t newPage);
    void EndSwitchTab(std::optional<std::int32_t> oldPage, std::int32_t newPage);
    void UnLockGroove(std::int32_t page, std::int32_t index);
    void BuildTabScene(std::optional<std::int32_t> page = std::nullopt);
    void BuildGrooveScene(std::int32_t index, std::int32_t page);
    void DestroyTabScene(std::optional<std::int32_t> page = std::nullopt);
    void DestroyGrooveScene(std::int32_t index, std::int32_t page);
    void RefreshTabScene(std::optional<std::int32_t> page = std::nullopt);
    void RefreshGrooveScene(std::int32_t index, std::int32_t page);
    void ShowHideTabScene(bool show, std::optional<std::int32_t> page = std::nullopt);
    [[nodiscard]] bool IsInFocus(std::int32_t page, std::int32_t index) const;
    void OnModeChange(std::optional<int> oldMode, int newMode, const PottingController::ModeArgs& args);

    void OnMouseClick(Tavu::GameObject* obj);
    void OnMouseDown();
    void OnMouseMove(double dx, double dy);
    void OnMousePress(double seconds);
    bool CollectCropInPot();

    // The pot object at a groove of the built page; null when none.
    [[nodiscard]] CultivatePot* PotAt(std::int32_t page, std::int32_t index) const;
    // The pots of the current page by index.
    [[nodiscard]] std::vector<CultivatePot*> CurrentPots() const;

private:
    Veltara::InputManager::Action down_;
    Veltara::InputManager::MoveAction move_;
    Veltara::InputManager::PressAction press_;
    std::set<std::int32_t> hidden_;  // pages moved away by ShowHideTabScene
    // A press that has reached a groove as a long press: the host keeps
    // reporting it while the finger stays down, and it acts once.
    bool longPressDone_ = false;
    [[nodiscard]] bool ValidPage(std::int32_t page, std::string_view who) const;
};

}  // namespace layer
