// The top bar that shows the player's experience gain after a reward: it
// slides in, fills the bar from the old value to the new one (wrapping once
// on a level rise), opens the level-up dialog when the level rose, slides out
// and closes itself. Its layout also holds the gold and crystal counters; the
// counters are nested classes that other layouts place too. A plain dialog:
// no dimmer, not in the chain.
#pragma once

#include <cstdint>
#include <functional>

#include "host/Tavu/Bindable.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class ECDTopWidgetDialog : public UIDialog {
    LAYER_CLASS(ECDTopWidgetDialog)
public:
    static inline ECDTopWidgetDialog* Ins = nullptr;

    // The experience widget (PlayerExpShowWidget.h) and the counters (CurrencyShowWidgets.h).
    class PlayerExpShowWidget;
    class CoinShowWidget;
    class DiamondShowWidget;
    class GoldenKeyShowWidget;
    class RainbowKeyShowWidget;
    class FurnitureCoinWidget;

    // A callback handed the opener's target (none when it gave none or it has gone).
    using Callback = std::function<void(Object* target)>;

    // UIManager::Ins->OpenDialog<ECDTopWidgetDialog>(ViewArgs::Of(ECDTopWidgetDialog::Args{...})).
    // Experience is counted within its level, as the player state's Exp.
    struct Args {
        std::int64_t preExp = 0;
        std::int64_t preLv = 0;
        std::int64_t targetLv = 0;
        std::int64_t aftExp = 0;
        Callback OnLvUpShowCallback;
        Callback OnShowComplete;
        Callback OnDisappearCallback;
        Tavu::BoundRef<Object> target;
    };

    // The layer objects of the layout's widgets; none once the layout has gone.
    Tavu::BoundRef<PlayerExpShowWidget> ExpObj;
    Tavu::BoundRef<CoinShowWidget> CoinObj;
    Tavu::BoundRef<DiamondShowWidget> DiamondObj;
    Args shown;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;

protected:
    void OnInstanceGone(bool wasShown) override;

private:
    // Handed to the widget in place of the opener's own.
    void ShowComplete(Object* target);
    void Disappear(Object* target);
    // A show the widget refused (a loss): the bar does not stay open.
    void Refused();
};

}  // namespace layer
