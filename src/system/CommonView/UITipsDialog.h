// The toast: a timed text on the host dialog stack, without backdrop and
// without blocking input, that closes itself; the error sound plays unless
// the caller says false. A second toast replaces one still shown. It does
// not count among the dialogs that block the lobby camera.
#pragma once

#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/DialogBase.h"

namespace layer {

class UITipsDialog : public DialogBase<UITipsDialog> {
    LAYER_CLASS(UITipsDialog)
public:
    static constexpr double TIP_SHOW_TIME = 2;
    static constexpr std::string_view kPrefab = "prefabs/ui/common/popup/UITip";
    static constexpr std::string_view kErrorSound = "sounds/error.wav";

    struct Args {
        std::string text;
        std::optional<double> seconds;    // none: TIP_SHOW_TIME
        std::optional<bool> errorSound;   // none counts as true
    };

    Tavu::Ref<Tavu::UI::UIText> Text;

    UITipsDialog();
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Waking and destruction do not count for the camera.
    void Awake() override {}
    // A toast destroyed without its close (the host's stack cleared) takes its timer along.
    void OnDestroy() override;

    // GetIns<UITipsDialog>()->OpenDialog(text, seconds, errorFlag).
    void OpenDialog(std::string text, std::optional<double> seconds = std::nullopt,
                    std::optional<bool> errorFlag = std::nullopt);
    void OpenDialog(const ViewArgs& args) override;
    void OnOpenDialog(const ViewArgs& args) override;
    void OnCloseDialog(const ViewArgs& args) override;

private:
    void CloseByTimer();
};

}  // namespace layer
