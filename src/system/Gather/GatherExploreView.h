// The explore panel of the gathering dialog: the countdown of the running
// exploration with its progress and speed-up button, the drops the team
// reaches, and the collect button once the time is up.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"
#include "system/CommonView/UIQuickenDialog.h"

namespace layer {

class DropItemInPrepare;
class GatherAreaInfo;
class TimerWidget;

class GatherExploreView : public Object {
    LAYER_CLASS(GatherExploreView)
public:
    Tavu::BoundRef<TimerWidget> timeWidget;
    Tavu::Ref<Tavu::UI::UIImage> landIcon;
    Tavu::Ref<Tavu::Transform> content;
    Tavu::BoundRef<DropItemInPrepare> item;
    Tavu::Ref<Tavu::GameObject> ing;
    Tavu::Ref<Tavu::GameObject> get_board;
    Tavu::Ref<Tavu::GameObject> finishWidget;
    Tavu::Ref<Tavu::UIEventListener> overBtn;

    std::vector<Tavu::BoundRef<DropItemInPrepare>> dropItemArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;

    void OnShowView();
    void OnPreOpen();
    void OnAftOpen() {}
    void OnPreClose() {}
    void RefreshView();
    void OnUpdateView(double dt);
    void OnTimeAccBtn();
    void OnGatherBtn();

    // The speed-up dialog's confirm for an area: acts on the player state
    // alone, so it still answers after this panel has gone.
    static void QuickenConfirm(std::int32_t areaType, const std::vector<UIQuickenDialog::Quicken>& rows);

private:
    [[nodiscard]] GatherAreaInfo* Area() const;
    [[nodiscard]] TimerWidget* Timer() const;
    bool clickAdded_ = false;
};

}  // namespace layer
