// The choice box: a text with confirm and cancel buttons, each running the
// caller's action when one is given, then closing the box. Opened through
// the UI manager; allied with every dialog.
#pragma once

#include <functional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class UIMessageChoose : public ChainDialog {
    LAYER_CLASS(UIMessageChoose)
public:
    static inline UIMessageChoose* Ins = nullptr;

    // UIManager::Ins->OpenDialog<UIMessageChoose>(ViewArgs::Of(UIMessageChoose::Args{text, confirm, cancel})).
    struct Args {
        std::string text;
        std::function<void()> confirm;
        std::function<void()> cancel;
    };

    Tavu::Ref<Tavu::UI::UIText> tipText;
    Tavu::Ref<Tavu::UIEventListener> confirmBtn;
    Tavu::Ref<Tavu::UIEventListener> cancelBtn;
    // Kept across openings: a reopen by the chain shows them again.
    Args shown;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;

private:
    void Choose(bool confirm);
};

}  // namespace layer
