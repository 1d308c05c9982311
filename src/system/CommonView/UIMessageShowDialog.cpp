/*
 * Finds the help page for a view class name and shows it. The static OpenDialog asks FindHelp,
 * which the load step below points at HelpFromTable, and goes on only when a page comes back.
 * OnShowView stores the page's two strings, and OnPreOpen writes the stored strings to the labels.
 */
#include "system/CommonView/UIMessageShowDialog.h"

#include "cfg_msg/help.pb.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/VeltaraTool.h"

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
    // Arguments of another type, or none, leave the stored strings as they were, so OnPreOpen
    // writes the earlier page again.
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
// A view class as the help lookup reads it: by its name.
class ViewClassByName final : public Object {
public:
    explicit ViewClassByName(std::string_view name) : name_(name) {}
    [[nodiscard]] std::string_view ClassName() const override { return name_; }

private:
    // Not a copy: the text behind the name must outlive this object. HelpFromTable keeps to that,
    // since its object is a local that ends with the call.
    std::string_view name_;
};

// The table lookup takes an object and not a name, so the name is wrapped in a short-lived
// ViewClassByName.
std::optional<UIMessageShowDialog::Args> HelpFromTable(std::string_view viewClassName) {
    const ViewClassByName view(viewClassName);
    const cfg_gen::help_row* row = VeltaraTool::GetHelpCfgWithViewName(&view);
    if (!row) return std::nullopt;
    return UIMessageShowDialog::Args{row->name(), row->info()};
}

void Load() { UIMessageShowDialog::FindHelp = &HelpFromTable; }
void Unload() { UIMessageShowDialog::FindHelp = nullptr; }
}  // namespace
LAYER_MODULE("system/CommonView/UIMessageShowDialog", &Load, &Unload);

}  // namespace layer
