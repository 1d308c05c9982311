// The overlay of the focused pot, open while the scene is in focus mode: the
// queue numbers of its seed crops, the countdown of the crop growing now with
// its speed-up button, and either the elf picker's comparison of the chosen
// elf with the pot's elf or a bubble inviting a change of elf. Opened and
// closed by the cultivation controller's mode change, with the pot object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "system/ClientDataStruct/CulturePot.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "system/Potting/PottingSeams.h"

namespace layer {

class CultivatePot;
class ElfInfo;
class LeveledNameWidget;
class TimerWidget;
class UIEmojiWidget;

class GrooveFocusView : public UIDialog, public GrooveFocusViewFace {
    LAYER_CLASS(GrooveFocusView)
public:
    static inline GrooveFocusView* Ins = nullptr;

    // UIManager::Ins->OpenDialog("GrooveFocusView", ViewArgs::Of(pot)).
    using Args = CultivatePot*;

    static constexpr std::string_view kExchangeIcon = "sprite/common/common/tip/tip_exchange.png";
    // World units between the pot and its name plate below it.
    static constexpr double kNameBelowPot = 2.6;
    static const Tavu::Color UPCOLOR, DOWNCOLOR, EQUALCOLOR;

    Tavu::Ref<Tavu::GameObject> selectTip, changeTip;
    Tavu::Ref<Tavu::Transform> queueIdxPa;
    Tavu::Ref<Tavu::GameObject> timeWidget;
    Tavu::Ref<Tavu::Transform> timeWidgetPanel;  // the countdown's inner panel
    Tavu::Ref<Tavu::GameObject> uiEmojiWidget;
    Tavu::Ref<Tavu::UI::UIImage> toArr;
    Tavu::Ref<Tavu::UI::UIText> preAtrLabel, aftAtrLabel;
    Tavu::Ref<Tavu::GameObject> namePanel;
    double timeWidgetOffsetInRight = 0;

    // Label i for queue index i + 1.
    std::vector<Tavu::Ref<Tavu::UI::UIText>> queueArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnHideView(const ViewArgs& args) override;
    // Every frame while its layout exists, animations included.
    void OnUpdateView(double dt) override;

    // The focused pot; stays after the overlay closes, null once it has gone.
    [[nodiscard]] CultivatePot* Pot() const;
    [[nodiscard]] CultivateElfFace* Elf() const;
    [[nodiscard]] TimerWidget* Timer() const;
    [[nodiscard]] UIEmojiWidget* Emoji() const;
    [[nodiscard]] LeveledNameWidget* NameWidget() const;

    void RefreshElfView(ElfInfo* elf) override;
    // Places the label of a queue index (from 1) over its crop; without a
    // record, the crop at that index of the pot's queue.
    void RefreshPlantView(std::optional<std::size_t> queueIdx, const CulturePot::Production* crop = nullptr);
    void OnTimeAccBtn();

private:
    // The crop a speed-up was asked for, found again when it is confirmed.
    struct QuickenTarget {
        std::int32_t page = 0, index = 0, position = 0, plantId = 0;
        std::optional<std::int64_t> startTime;
    };
    void ConfirmQuicken(const QuickenTarget& target, const std::vector<UIQuickenDialog::Quicken>& rows);
    [[nodiscard]] const CulturePot* PotRecord() const;

    Tavu::Ref<Tavu::GameObject> pot_;
    std::optional<Tavu::Vector3> panelRest_;  // the inner panel's place in the layout
};

}  // namespace layer
