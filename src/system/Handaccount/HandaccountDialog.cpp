/*
 * Ties the journal's snapshot and the dimmer to the dialog's life. Waking builds the snapshot and
 * destruction clears it, while the dimmer follows the open and close hooks instead.
 */
#include "system/Handaccount/HandaccountDialog.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Handaccount/HandaccountController.h"
#include "system/Handaccount/HandaccountPanel.h"

namespace layer {

void HandaccountDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_back", btn_back);
    b.Script("script_panel", script_panel);
}

// The controller is built before the panel below wakes and reads it.
void HandaccountDialog::Awake() {
    UIDialog::Awake();
    HandaccountController::Awake();
    if (btn_back)
        btn_back->OnClick([](Tavu::UIEventListener*) {
            // Closes by type through the manager, so the handler needs no pointer to the dialog.
            if (UIManager::Ins) UIManager::Ins->CloseDialog<HandaccountDialog>();
        });
}

void HandaccountDialog::OnDestroy() {
    UIDialog::OnDestroy();
    HandaccountController::OnDestroy();
}

void HandaccountDialog::OnPreOpen() {
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
}

// The counterpart of OnPreOpen: both pass this same dialog, so a change to one has to be matched
// in the other.
void HandaccountDialog::OnAftClose() {
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
}

BgSettingsInfo HandaccountDialog::BgSettings(bool isOpen) {
    return DimmerSettings(isOpen, true);
}

LAYER_REGISTER_CLASS(HandaccountDialog);

LAYER_MODULE("system/Handaccount/HandaccountDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
