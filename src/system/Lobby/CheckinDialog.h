// The monthly check-in: the month's reward rows in a grid (the n-th check-in
// claims the row of day n), the month's title, today's element and the count
// so far, and the check-in request. Not a chain dialog: it drives the dimmer
// itself. Function FtCheckin (416) and the lobby's check-in tip open it.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "system/ComWidget/CheckinRewardCell.h"

namespace Veltara {
class G2C_Checkin;
}

namespace layer {

class StuffSketchItem;

class CheckinDialog : public UIDialog, public DimmerClient {
    LAYER_CLASS(CheckinDialog)
public:
    static inline CheckinDialog* Ins = nullptr;
    static constexpr int kListId = 1;

    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::UIEventListener> btn_back;
    Tavu::Ref<Tavu::ScrollList> gridview;
    Tavu::Ref<Tavu::UI::UIText> text_day;
    Tavu::Ref<Tavu::UIEventListener> btn_checkin;
    Tavu::Ref<Tavu::UI::UIImage> img_elementDay;
    Tavu::Ref<Tavu::UI::UIText> text_elementDay;
    Tavu::Ref<Tavu::UI::UIText> text_elementDes;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnAftClose() override;

    // The count text and whether the button takes touches.
    void Refresh();
    void CheckinCB(const Veltara::G2C_Checkin& reply);
    // A check-in reply after the dialog closed: only its change block.
    static void CheckinLate(const Veltara::G2C_Checkin& reply);
    // Sends the check-in unless the player has checked in today.
    static void SendCheckin();

    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;
    void OnBgClick() override;
};

// A day row of the check-in grid, and the reward slot of the check-in tip.
class CheckinItem : public Object, public Tavu::ScrollCellReceiver, public CheckinRewardCell {
    LAYER_CLASS(CheckinItem)
public:
    Tavu::Ref<Tavu::GameObject> envoy_item;
    Tavu::Ref<Tavu::GameObject> rt_bonus;
    Tavu::Ref<Tavu::GameObject> rt_choose;
    int idx = 0;
    int id = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ScrollCellIndex(int index0, int listId) override;
    void Refresh(std::int32_t itemId, std::int64_t num, bool prize) override;

private:
    [[nodiscard]] StuffSketchItem* Card() const;
};

}  // namespace layer
