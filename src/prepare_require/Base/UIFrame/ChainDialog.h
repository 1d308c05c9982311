// A dialog of the UI manager's chain. Covered by a dialog it is allied with,
// it only loses focus: it stays shown behind the new one (clip "LoseFocus")
// and regains focus (clip "RegainFocus") when the manager reopens it.
// Covered by any other dialog it closes for real. Below it lies a dimmer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class ChainDialog : public UIDialog, public DimmerClient {
public:
    static constexpr bool ChainFlag = true;
    static constexpr std::string_view kLoseFocusClip = "LoseFocus";
    static constexpr std::string_view kRegainFocusClip = "RegainFocus";

    // Class of the dialog below it when it (re)opened, and of the one opening over it.
    std::optional<std::string> PreViewTable;
    std::optional<std::string> AftViewTable;
    // Chain ids held, in order; the last is the current one.
    std::vector<int> DialogIdArr;
    bool loseFocus = false;

    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void CloseViewOwn(const ViewArgs& args) override;
    void OnViewCloseAftOwn(Tavu::ClipArg arg) override;
    void LoseFocus() override;
    void RegainFocus() override;

    // Clicks on its background: by default a queued close of its own class.
    void OnBgClick() override;
    // Through the class's replaced operation when there is one.
    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) final;
    [[nodiscard]] virtual BgSettingsInfo BgSettingsOwn(bool isOpen);

    // Also only while it is the front of the chain.
    [[nodiscard]] bool CanInteract() const override;
    [[nodiscard]] bool CanViewClose() const override { return ViewState == Show && !loseFocus; }

    // Tells the UI manager that its close or lose-focus animation has ended.
    void UnlockDialog();
    virtual void UnlockDialogOwn();

    // Hooks.
    virtual void OnLoseFocus() {}
    virtual void OnRegainFocus() {}

protected:
    // Its current instance went without a close through the manager: it
    // leaves the chain, and a wait for it ends.
    void OnInstanceGone(bool wasShown) override;
};

}  // namespace layer
