// A pot's detail, opened from its name plate: picture, name, description,
// land and level, its plant positions, the plants it accepts (item cards of
// context 1), and either the next level's gain with the level-up cost and
// button or the top-level mark. Filled again at every opening and whenever
// it regains the focus. The pot is held through a safe handle.
//   UIManager::Ins->OpenDialog<CultivatePotDetailDialog>(ViewArgs::Of(pot))  // a CultivatePot*
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/LinkImageText.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "util/tavu/enum/ErrorSign.h"

namespace cfg_gen {
class pot_row;
}

namespace layer {

class CultivatePot;
class StuffSketchItem;

// The number of a pot row's plant positions: its "&"-separated pieces.
[[nodiscard]] int PotPositionCount(const cfg_gen::pot_row& row);

class CultivatePotDetailDialog : public ChainDialog {
    LAYER_CLASS(CultivatePotDetailDialog)
public:
    static inline CultivatePotDetailDialog* Ins = nullptr;
    static constexpr std::string_view kNextLvFormat =
        "%s <quad name=sprite/common/common/tip/tip_LVup.png size=38 h=%s color=Ox8DF077FF /> %s";
    static constexpr std::int64_t kNextLvPicture = 38;

    class NextLvProfit;

    Tavu::Ref<Tavu::UI::UIText> title, decText, lvLabel, lvupCostNum;
    Tavu::Ref<Tavu::UI::UIImage> decImg, landIcon, lvupCostIcon;
    Tavu::Ref<Tavu::Transform> posPa, itemPa, nextLvWidgetPa;
    Tavu::Ref<Tavu::GameObject> levelUpPannel, maxPannel;
    Tavu::Ref<Tavu::UIEventListener> lvUpBtn, maxLvBtn, closeBtn;

    // The pot shown; the item cards and the next-level rows read it through Ins.
    Tavu::BoundRef<layer::CultivatePot> CultivatePot;
    std::vector<Tavu::Ref<Tavu::GameObject>> posWidgetArr;
    std::vector<Tavu::BoundRef<StuffSketchItem>> itemArr;
    std::vector<Tavu::BoundRef<NextLvProfit>> nextLvWidgetArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    // Back in front after a dialog allied with every dialog (a choice box):
    // filled again, as at its opening, since the pot may have changed meanwhile.
    void OnRegainFocus() override { Fill(); }

    void OnLvUpBtn();
    void OnMaxLvBtn();
    void OnCloseBtn();

    // The shown pot's row (through its groove's pot record), or null; where
    // names the caller in the record of a pot that is gone.
    [[nodiscard]] const cfg_gen::pot_row* PotRow(const char* where) const;
    // Whether the row is its line's top: its id ends the placement range that
    // holds it. A pot in no range counts as the top, with an error record.
    [[nodiscard]] static bool IsTopLevel(const cfg_gen::pot_row& row);
    // The notice of the level-up material's shortage (gold, crystal or any
    // other), none when the player holds enough: the level-up button's test,
    // which the name plate's hint shares.
    [[nodiscard]] static std::optional<Enum::ErrorSign> LevelUpShortage(const cfg_gen::pot_row& row);

    // Every part from the pot's current record.
    void Fill();

    // Module load and unload: the item cards' context-1 source.
    static void Load();
    static void Unload();
};

class CultivatePotDetailDialog::NextLvProfit : public UIItem {
    LAYER_CLASS_NAMED(NextLvProfit, "CultivatePotDetailDialog.NextLvProfit")
public:
    Tavu::Ref<Tavu::LinkImageText> text;
    Tavu::Ref<Tavu::UI::UIText> title;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Only the first row is used: the positions now and at the next level.
    void OnScrollCellIndex() override;

private:
    void Show(bool shown);
};

}  // namespace layer
