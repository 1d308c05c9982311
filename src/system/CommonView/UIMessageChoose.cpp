/*
 * Opening stores the arguments in shown, writes the text and wires both buttons to Choose, which
 * picks the action to run from that stored copy.
 */
#include "system/CommonView/UIMessageChoose.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

void UIMessageChoose::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("tipText", tipText);
    b.Element("confirmBtn", confirmBtn);
    b.Element("cancelBtn", cancelBtn);
}

void UIMessageChoose::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>()) shown = *a;
    Tavu::QZ::SetText(tipText.get(), shown.text);
    // Every opening is a new prefab instance: the buttons are wired afresh.
    if (confirmBtn) confirmBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { Choose(true); }));
    if (cancelBtn) cancelBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { Choose(false); }));
}

void UIMessageChoose::Choose(bool confirm) {
    // Copied out of shown, so the running function stays alive even if the action leads to another
    // opening that overwrites shown.
    std::function<void()> action = confirm ? shown.confirm : shown.cancel;
    if (action) action();
    // The close is requested only after the action has returned.
    if (UIManager::Ins) UIManager::Ins->CloseDialog<UIMessageChoose>();
}

LAYER_REGISTER_CLASS(UIMessageChoose);

LAYER_MODULE("system/CommonView/UIMessageChoose", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
