// The dialog of one gathering area, opened from its tile and again after a
// settlement: the area's scene in a picture (draggable inside the telescope
// mask, springing back on release), its name plate and level, and one of
// two panels: the prepare panel (team, drops, time) with the elf picker, or
// the explore panel (countdown, speed-up, collect). The start reply switches
// from the one to the other. A plain dialog, without a dimmer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "system/Gather/GatherViewLinks.h"

namespace Tavu::UI {
class UIRawImage;
}

namespace layer {

class GatherAreaInfo;
class GatherExploreView;
class GatherPrepareView;
class LeveledNameWidget;

class GatherPrepareExploreView : public UIDialog, public GatherPrepareLink {
    LAYER_CLASS(GatherPrepareExploreView)
public:
    static inline GatherPrepareExploreView* Ins = nullptr;
    // UIManager::Ins->OpenDialog<GatherPrepareExploreView>(ViewArgs::Of(GatherPrepareArgs{areaType}))
    static constexpr double kCamBackSeconds = 0.8;
    static constexpr double kDragUnit = 0.001;

    GatherPrepareExploreView();
    ~GatherPrepareExploreView() override;

    Tavu::BoundRef<LeveledNameWidget> envoy_NameWidget;
    Tavu::Ref<Tavu::UI::UIText> lvLabel;
    Tavu::Ref<Tavu::UIEventListener> bgCliker;
    Tavu::BoundRef<GatherPrepareView> prepareHandler;
    Tavu::BoundRef<GatherExploreView> exploreHandler;
    Tavu::Ref<Tavu::Animation> anim1;
    Tavu::Ref<Tavu::Animation> anim2;
    std::string aniName1;
    std::string aniName2;
    Tavu::Ref<Tavu::UI::UIRawImage> areaPic;
    Tavu::Ref<Tavu::Transform> maskRectTran;
    double telescopMoveSpeed = 1;

    std::optional<int> Mode;
    // The area shown, by type; its record is looked up when used.
    std::optional<std::int32_t> areaType;
    bool isTouchTeleScope = false;
    Tavu::Tween::Ptr camTweener;

    // The area's record now; null when closed or when the player has none.
    [[nodiscard]] GatherAreaInfo* areaInfo() const;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnUpdateView(double dt) override;
    void OnPreClose() override;
    void OnAftClose() override;
    void OnBgClick();

    // The gathering controller's and the picker's side.
    [[nodiscard]] std::optional<std::int32_t> OpenAreaType() const override;
    [[nodiscard]] bool CanViewClose() const override { return UIDialog::CanViewClose(); }
    void SetMode(int mode) override;
    void CloseNow() override;
    void RefreshView() override;
    void OnSelElf() override;
    void OnUnSelElf() override;
    // A tap on an occupied team slot: that entry of the picker's list leaves the selection.
    void UnSelElf(int listIdx);

    void OnInputDown();
    void OnInputMove(double dx, double dy);
    void OnInputUp();

    // The end of the switch clip: the explore panel's countdown starts.
    void ToExploreOverHook(double);

protected:
    void OnInstanceGone(bool wasShown) override;

private:
    void LevelShow();
    void ClearMode();
    void KillCamTween();
    Veltara::InputManager::Action downAction_;
    Veltara::InputManager::MoveAction moveAction_;
    Veltara::InputManager::Action upAction_;
};

}  // namespace layer
