// The extra reward of a gathering settlement, revealed by taps on the
// dimmer: the first tap plays the reveal, a tap during it skips to its end,
// the next closes; the close action runs once after the close. Queued by
// the settlement in the dialog sequence; allied with every dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/Tavu/LegacyAnimation.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"
#include "system/Gather/GatherViewLinks.h"

namespace layer {

class ExtraGetDialog : public ChainDialog {
    LAYER_CLASS(ExtraGetDialog)
public:
    static inline ExtraGetDialog* Ins = nullptr;
    // SequenceDialog::Ins->AppendDialog("ExtraGetDialog", ViewArgs::Of(GatherExtraGetArgs{item, title, action}))
    static constexpr std::string_view kOpenSound = "sounds/extra_1.mp3";
    static constexpr std::string_view kRevealSound = "sounds/extra_2.mp3";

    // The reveal steps.
    enum Step { none = 0, playAni = 1, skipAni = 2, close = 3 };

    Tavu::Ref<Tavu::UI::UIText> title;
    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIText> numLabel;
    Tavu::Ref<Tavu::Animation> ani;
    std::string aniName;

    ItemIdNumStruct extraGetItem{0, 0};
    std::optional<std::string> titleName;
    std::function<void()> closeAction;
    int step = none;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnBgClick() override;
    void OnAftClose() override;
    void OnDestroy() override;
    // The reveal has run out.
    void ToSkip() { step = skipAni; }
};

}  // namespace layer
