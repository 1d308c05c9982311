// The help box: a title and a text from the help table for the view that
// asks. Opened through the UI manager; allied with every dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class UIMessageShowDialog : public ChainDialog {
    LAYER_CLASS(UIMessageShowDialog)
public:
    static inline UIMessageShowDialog* Ins = nullptr;

    struct Args {
        std::string title;
        std::string content;
    };
    // The help page of a view class, as the help table finds it (the lookup
    // writes its own records when the name or the row is missing). This
    // dialog's module connects it to the help table at load and clears it
    // at unload; a test may stand in its own pages.
    using HelpFinder = std::function<std::optional<Args>(std::string_view viewClassName)>;
    static inline HelpFinder FindHelp;

    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::UI::UIText> text_content;
    std::string title;
    std::string content;

    // Opens the help box for the view class; nothing without a help row.
    static void OpenDialog(std::string_view viewClassName);
    template <typename View>
    static void OpenDialog() {
        OpenDialog(View::kClassName);
    }

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
};

}  // namespace layer
