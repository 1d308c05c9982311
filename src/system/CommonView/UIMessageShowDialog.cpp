#include "system/CommonView/UIMessageShowDialog.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

void UIMessageShowDialog::OpenDialog(std::string_view viewClassName) {
    if (!FindHelp) {
        LogError("UIMessageShowDialog: the help table is not in this build; no help for", std::string(viewClassName));
        return;
    }
    std::optional<Args> page = FindHelp(viewClassName);
    if (!page || !UIManager::Ins) return;
    UIManager::Ins->OpenDialog<UIMessageShowDialog>(ViewArgs::Of(std::move(*page)));
}

void UIMessageShowDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_title", text_title);
    b.Element("text_content", text_content);
}

void UIMessageShowDialog::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>()) {
        title = a->title;
        content = a->content;
    }
}

void UIMessageShowDialog::OnPreOpen() {
    Tavu::QZ::SetText(text_title.get(), title);
    Tavu::QZ::SetText(text_content.get(), content);
}

LAYER_REGISTER_CLASS(UIMessageShowDialog);

namespace {
void Nothing() {}
void Unload() { UIMessageShowDialog::FindHelp = nullptr; }
}  // namespace
LAYER_MODULE("system/CommonView/UIMessageShowDialog", &Nothing, &Unload);

}  // namespace layer
