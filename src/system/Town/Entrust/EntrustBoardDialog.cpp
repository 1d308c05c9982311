#include "system/Town/Entrust/EntrustBoardDialog.h"

#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
// One card per slot number up to the last slot held: a slot whose entrust
// has no row leaves a gap that its card reports, and no later slot is lost.
int SlotCount() {
    if (!GameData::Player || GameData::Player->EntrustArr.empty()) return 0;
    return static_cast<int>(GameData::Player->EntrustArr.rbegin()->first);
}
}  // namespace

void EntrustBoardDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("backBtn", backBtn);
    b.Element("btn_help", btn_help);
    b.Element("gridLoop", gridLoop);
}

void EntrustBoardDialog::Listeners(bool add) {
    if (add == listening_) return;
    listening_ = add;
    const auto refresh = TriggerMgr::Callback::Bind<&EntrustBoardDialog::OnRefresh>(this);
    const auto jump = TriggerMgr::Callback::Bind<&EntrustBoardDialog::OnJumpBegin>(this);
    if (add) {
        TriggerMgr::AddTrigger(Enum::TriggerMgr::OnEntrustAccomplish, refresh);
        TriggerMgr::AddTrigger(Enum::TriggerMgr::OnEntrustRefuse, refresh);
        TriggerMgr::AddTrigger(Enum::TriggerMgr::JumpToBegin, jump);
    } else {
        TriggerMgr::RemoveTrigger(Enum::TriggerMgr::OnEntrustAccomplish, refresh);
        TriggerMgr::RemoveTrigger(Enum::TriggerMgr::OnEntrustRefuse, refresh);
        TriggerMgr::RemoveTrigger(Enum::TriggerMgr::JumpToBegin, jump);
    }
}

void EntrustBoardDialog::OnPreOpen() {
    Listeners(true);
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
    if (Tavu::ScrollList* grid = gridLoop.get()) grid->SetListItemCount(SlotCount());
    // Every opening is a new prefab instance: the buttons are wired afresh.
    if (backBtn) backBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { TriggerClose(); }));
    if (btn_help)
        btn_help->OnClick(InteractEventPacker([](Tavu::UIEventListener*) {
            UIMessageShowDialog::OpenDialog<EntrustBoardDialog>();
        }));
}

void EntrustBoardDialog::OnPreClose() {
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
}

void EntrustBoardDialog::OnAftClose() { Listeners(false); }

// Gone without its close (the scene left under it): nothing stays registered.
void EntrustBoardDialog::OnDestroy() {
    UIDialog::OnDestroy();
    Listeners(false);
}

BgSettingsInfo EntrustBoardDialog::BgSettings(bool isOpen) { return DimmerSettings(isOpen, true); }

void EntrustBoardDialog::RefreshEntrustList() {
    Tavu::ScrollList* grid = gridLoop.get();
    if (!grid) return;
    // Setting the count binds every shown card once.
    grid->SetListItemCount(SlotCount(), false);
}

void EntrustBoardDialog::TriggerClose() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<EntrustBoardDialog>();
}

LAYER_REGISTER_CLASS(EntrustBoardDialog);
LAYER_MODULE("system/Town/Entrust/EntrustBoardDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
