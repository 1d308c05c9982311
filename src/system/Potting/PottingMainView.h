// The cultivation window: back to the lobby, help, page buttons and label,
// the add-page button that unlocks the next page's first groove, the edit
// bar, and the flight of harvested crops to the bag. Opened and closed by
// the cultivation controller; the pot overlays lie under it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "system/Potting/PottingController.h"

namespace layer {

class PottingMainView : public UIWindow {
    LAYER_CLASS(PottingMainView)
public:
    static inline PottingMainView* Ins = nullptr;
    static constexpr double HARVEST_FLY_TIME = 0.6;
    static constexpr std::string_view kTabLabel = "<size=+18><color=yellow>%s</color></size>/%s";

    Tavu::Ref<Tavu::UIEventListener> backBtn, nextTab, preTab, addTabBtn, quitBuild, btn_help;
    Tavu::Ref<Tavu::GameObject> tran_backBtn, tran_addTabBtn, tran_barrier;
    Tavu::Ref<Tavu::Transform> packageTran;
    Tavu::Ref<Tavu::UI::UIText> TabLabel;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;

    void SwitchTab(bool next);
    void ShowAddTabBtn(bool show);
    void OnAddTabBtn();
    void OnQuitBuildBtn();
    void StartSwitchTab(std::optional<std::int32_t>, std::int32_t) {}
    void EndSwitchTab(std::optional<std::int32_t> oldPage, std::int32_t newPage);
    void OnModeChange(std::optional<int> oldMode, int newMode, const PottingController::ModeArgs& args);
    // The label "page/maximum", the page enlarged and yellow.
    void SetTabLabel(std::int32_t page, std::int32_t maxPage);
    void GetHarvest(const Tavu::Vector3& scenePoint, const std::string& picture);
};

}  // namespace layer
