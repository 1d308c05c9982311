#include "prepare_require/Base/UIFrame/ChainDialog.h"

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

void ChainDialog::OnInstanceGone(bool wasShown) {
    UIDialog::OnInstanceGone(wasShown);
    // Destroyed before its close or lose-focus animation ended, it sends no
    // end: the manager must not go on waiting for it, nor keep it in the chain.
    if (UIManager::Ins) UIManager::Ins->OnChainDialogGone(*this, wasShown);
}

void ChainDialog::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    if (loseFocus) {
        loseFocus = false;
        PlayViewAni(true, kRegainFocusClip);
        return;
    }
    UIDialog::OpenViewOwn(path, parent, args);
}

void ChainDialog::CloseViewOwn(const ViewArgs& args) {
    if (UIManager::Ins && AftViewTable && UIManager::Ins->IsAlliance(ClassName(), *AftViewTable)) {
        loseFocus = true;
        PlayViewAni(false, kLoseFocusClip);
        return;
    }
    loseFocus = false;
    UIDialog::CloseViewOwn(args);
}

void ChainDialog::OnViewCloseAftOwn(Tavu::ClipArg arg) {
    // The end of an earlier instance's close does not unlock: the manager
    // may be waiting for the current one.
    bool current = IsCurrentInstanceEvent();
    UIDialog::OnViewCloseAftOwn(arg);
    if (current) UnlockDialog();
}

void ChainDialog::LoseFocus() {
    if (!IsCurrentInstanceEvent()) return;
    OnLoseFocus();
    UnlockDialog();
}

void ChainDialog::RegainFocus() {
    if (IsCurrentInstanceEvent()) OnRegainFocus();
}

void ChainDialog::OnBgClick() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog(std::string(ClassName()));
}

BgSettingsInfo ChainDialog::BgSettings(bool isOpen) {
    if (ViewOps* ops = ReplacedOps(); ops && ops->BgSettings) {
        auto fn = ops->BgSettings;
        return fn(*this, isOpen);
    }
    return BgSettingsOwn(isOpen);
}

BgSettingsInfo ChainDialog::BgSettingsOwn(bool isOpen) {
    return DimmerSettings(isOpen, isOpen || !loseFocus);
}

bool ChainDialog::CanInteract() const {
    return UIDialog::CanInteract() && UIManager::Ins && UIManager::Ins->GetCurChainDialog() == this;
}

void ChainDialog::UnlockDialog() {
    if (ViewOps* ops = ReplacedOps(); ops && ops->UnlockDialog) {
        auto fn = ops->UnlockDialog;
        fn(*this);
    } else {
        UnlockDialogOwn();
    }
}

void ChainDialog::UnlockDialogOwn() {
    if (UIManager::Ins) UIManager::Ins->UnLockDialogHanlder(std::string(ClassName()));
}

LAYER_MODULE("prepare_require/Base/UIFrame/ChainDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
