// The detail of one open gathering area: name, picture, description, level,
// land, team slots and possible extra drops, what the next level brings, its
// cost and the level-up request. Opened by the area's name plate in the
// prepare dialog; the level-up reply closes it. It keeps the area type and
// reads the record from the player state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/LinkImageText.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "system/Gather/GatherViewLinks.h"

namespace cfg_gen {
class area_row;
}

namespace layer {

class GatherAreaInfo;
class StuffSketchItem;

class GatherAreaDetailDialog : public ChainDialog {
    LAYER_CLASS(GatherAreaDetailDialog)
public:
    static inline GatherAreaDetailDialog* Ins = nullptr;
    // UIManager::Ins->OpenDialog<GatherAreaDetailDialog>(ViewArgs::Of(GatherPrepareArgs{areaType}))

    // One line of what the next level brings: an unlocked item, or the slots.
    class NextLvProfit : public UIItem {
        LAYER_CLASS_NAMED(NextLvProfit, "GatherAreaDetailDialog.NextLvProfit")
    public:
        static constexpr int kItemPicture = 70;
        static constexpr int kSlotPicture = 38;
        Tavu::Ref<Tavu::UI::UIText> title;
        Tavu::Ref<Tavu::LinkImageText> text;
        void DeclareOutlets(Tavu::OutletBinder& b) override;
        void Awake() override;
        void OnScrollCellIndex() override;

    private:
        void Show(bool shown);
        // Where the layout placed the text: every raise starts from it.
        std::optional<Tavu::Vector2> textPlace_;
    };

    Tavu::Ref<Tavu::UI::UIText> title;
    Tavu::Ref<Tavu::UI::UIImage> decImg;
    Tavu::Ref<Tavu::UI::UIText> decText;
    Tavu::Ref<Tavu::UI::UIText> lvLabel;
    Tavu::Ref<Tavu::UI::UIImage> landIcon;
    Tavu::Ref<Tavu::UI::UIText> noLandLabel;
    Tavu::Ref<Tavu::Transform> posPa;
    Tavu::Ref<Tavu::Transform> itemPa;
    Tavu::Ref<Tavu::Transform> nextLvWidgetPa;
    Tavu::Ref<Tavu::GameObject> levelUpPannel;
    Tavu::Ref<Tavu::GameObject> maxPannel;
    Tavu::Ref<Tavu::UIEventListener> lvUpBtn;
    Tavu::Ref<Tavu::UIEventListener> maxLvBtn;
    Tavu::Ref<Tavu::UIEventListener> closeBtn;
    Tavu::Ref<Tavu::UI::UIText> lvupCostNum;
    Tavu::Ref<Tavu::UI::UIImage> lvupCostIcon;

    GatherPrepareArgs shown;  // the chain reopens with no args
    // Gathered at each showing, in child order.
    std::vector<Tavu::Ref<Tavu::GameObject>> posWidgetArr;
    std::vector<Tavu::BoundRef<StuffSketchItem>> itemArr;
    std::vector<Tavu::BoundRef<NextLvProfit>> nextLvWidgetArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;

    // The record shown, or null; its row, or null.
    [[nodiscard]] const GatherAreaInfo* areaInfo() const;
    [[nodiscard]] const cfg_gen::area_row* AreaRow() const;
    // The extra-drop item ids of the shown area's row (the item cards' entries).
    [[nodiscard]] std::vector<std::int32_t> ExtraDropIds() const;

    void OnLvUpBtn();
    void OnMaxLvBtn();
    void OnCloseBtn();
};

}  // namespace layer
