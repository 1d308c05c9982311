/*
 * Lists the workshop areas with their decorations, and reports the handbook's new marks as seen
 * before it closes. The lobby window and scene name are hidden on opening and brought back after
 * the close. Leaving sends the marks collected by the lobby controller and waits for the reply, or
 * closes at once when there are none. Replies are applied to the player data whether or not the
 * dialog is still there.
 */
#include "system/Lobby/WorkshopDecorateDialog.h"

#include <algorithm>

#include "client/handbook.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Lobby/DecorateSelectDialog.h"
#include "system/Lobby/LobbyController.h"
#include "system/Lobby/LobbyView.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {

// Shared by the live and the late handler, so both change the player data in the same way.
void ApplyDelNew(const Veltara::G2C_HandbookDelNew& reply) {
    if (GameData::Player) GameData::Player->HandbookDataDelNewItems(&reply.delnewitems());
}

}  // namespace

void WorkshopDecorateDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("exitBtn", exitBtn);
    b.Element("workshopScroll", workshopScroll);
}

// The reply listener lives with the prefab instance, so a reopen during the
// close never holds two.
void WorkshopDecorateDialog::Awake() {
    ChainDialog::Awake();
    MessageMgr::Register<&WorkshopDecorateDialog::HandbookDelNewCB>(Enum::Opcode::G2C_HandbookDelNew, this);
}

void WorkshopDecorateDialog::OnDestroy() {
    ChainDialog::OnDestroy();
    MessageMgr::Unregister<&WorkshopDecorateDialog::HandbookDelNewCB>(Enum::Opcode::G2C_HandbookDelNew, this);
}

// Starts from an empty list, so it can be repeated while the dialog is open. Without decoration
// data the list is set to zero items.
void WorkshopDecorateDialog::BuildList() {
    WorkshopDecoArr.clear();
    if (GameData::Player && GameData::Player->WorkshopDecorates) {
        for (const auto& [workShopId, decorateId] : *GameData::Player->WorkshopDecorates) {
            const cfg_gen::workshop_row* row = _cfg.get_workshop(workShopId, false);
            // Areas without a row are dropped here, which lets the sort below read each row
            // without a check.
            if (!row) {
                LogError("WorkshopDecorateDialog.OnPreOpen: no workshop row for area", workShopId);
                continue;
            }
            WorkshopDecoArr.push_back(DecorateStruct{row, decorateId});
        }
    }
    // Areas read as A, B, C with sort values 20, 10, 10 come out as B, C, A: equal values keep the
    // order in which they were read.
    std::stable_sort(WorkshopDecoArr.begin(), WorkshopDecoArr.end(), [](const DecorateStruct& a, const DecorateStruct& b) {
        return a.workshopCfg->sort() < b.workshopCfg->sort();
    });
    if (Tavu::ScrollList* list = workshopScroll.get()) list->SetListItemCount(static_cast<int>(WorkshopDecoArr.size()));
}

// A dialog that is not on show needs no rebuild, since OnPreOpen builds the list again.
void WorkshopDecorateDialog::StandingChanged() {
    if (ViewState == Show) BuildList();
}

void WorkshopDecorateDialog::OnPreOpen() {
    BuildList();
    if (exitBtn) exitBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnExitBtn(); }));
    LobbyView::SetWindowShown(false);
    TriggerMgr::Trigger(Enum::TriggerMgr::SceneNameShowHide, {false});
}

// Undoes both hides of OnPreOpen. Anything else hidden there must be brought back here too.
void WorkshopDecorateDialog::OnAftClose() {
    LobbyView::SetWindowShown(true);
    TriggerMgr::Trigger(Enum::TriggerMgr::SceneNameShowHide, {true});
}

// Positions count from 1, so four areas accept 1 to 4. The test for values below 1 comes first,
// because a negative number would turn huge in the unsigned comparison.
void WorkshopDecorateDialog::OnSelectWorkshop(int position) {
    if (position < 1 || static_cast<std::size_t>(position) > WorkshopDecoArr.size()) {
        LogError("WorkshopDecorateDialog.OnSelectWorkshop: no area at position", position);
        return;
    }
    // Stored before the selection dialog opens, so the two agree on the area from the start.
    curWorkshopIdx = position;
    if (UIManager::Ins) UIManager::Ins->OpenDialog<DecorateSelectDialog>(ViewArgs::Of(static_cast<std::int32_t>(position)));
}

void WorkshopDecorateDialog::OnExitBtn() { HandbookDelNew(); }

void WorkshopDecorateDialog::HandbookDelNew() {
    LobbyController* lobby = LobbyController::Ins;
    if (lobby && lobby->DelNew) {
        Veltara::C2G_HandbookDelNew request;
        for (const auto& [id, unused] : *lobby->DelNew) request.add_delnewitems(id);
        // The ids are already copied into the request. Clearing before the reply means that marks
        // added during the wait form a fresh set, which the callback can tell apart and report.
        lobby->ClearDelNew();
        // The list stays until the reply.
        MessageMgr::Send(Enum::Opcode::C2G_HandbookDelNew, request, {this});
        return;
    }
    if (UIManager::Ins) UIManager::Ins->CloseDialog<WorkshopDecorateDialog>();
}

void WorkshopDecorateDialog::HandbookDelNewCB(const Veltara::G2C_HandbookDelNew& reply) {
    // Comes before the test of who asked, because the data change counts for the player whichever
    // opening sent the report.
    ApplyDelNew(reply);
    // Only the opening that reported closes on its reply; marks seen while it
    // waited are reported before it goes.
    if (!MessageMgr::Answers(this)) return;
    // Sends the marks that came in during the wait, and the close below follows without waiting
    // again. If that second reply arrives after the dialog is gone, the late handler applies it.
    if (LobbyController::Ins && LobbyController::Ins->DelNew) HandbookDelNew();
    if (UIManager::Ins) UIManager::Ins->CloseDialog<WorkshopDecorateDialog>();
}

void WorkshopDecorateDialog::HandbookDelNewLate(const Veltara::G2C_HandbookDelNew& reply) { ApplyDelNew(reply); }

LAYER_REGISTER_CLASS(WorkshopDecorateDialog);

namespace {
void Load() {
    // Set for as long as the module is loaded, independent of any dialog instance.
    MessageMgr::SetLateHandler<&WorkshopDecorateDialog::HandbookDelNewLate>(Enum::Opcode::G2C_HandbookDelNew);
}
void Unload() { MessageMgr::SetLateHandler(Enum::Opcode::G2C_HandbookDelNew, MessageMgr::Callback()); }
}  // namespace
LAYER_MODULE("system/Lobby/WorkshopDecorateDialog", &Load, &Unload);

}  // namespace layer
