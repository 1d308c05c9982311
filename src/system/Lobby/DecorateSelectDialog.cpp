/*
 * Keeps two things apart: the standing decoration in decorateStruct, and the selection in
 * curSelIdx, which is only previewed. OnShowView stores the area, OnPreOpen finds the standing
 * id's position in it and fills the list, and cells report clicks through OnDecorateSel. Confirm
 * and cancel both compare the selected id with the standing one, to decide whether there is
 * anything to send or to restore. OnAftClose shows the lobby window and scene name again that
 * OnPreOpen hid.
 */
#include "system/Lobby/DecorateSelectDialog.h"

#include "client/decorate.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Lobby/LobbyView.h"
#include "system/Lobby/WorkshopDecorateDialog.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
using Ev = Enum::TriggerMgr;

}  // namespace

void DecorateSelectDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("confirmBtn", confirmBtn);
    b.Element("cancelBtn", cancelBtn);
    b.Element("decorateScroll", decorateScroll);
}

void DecorateSelectDialog::OnShowView(const ViewArgs& args) {
    const std::int32_t* position = args.As<std::int32_t>();
    if (!position) return;  // a reopen keeps the area
    const WorkshopDecorateDialog* list = WorkshopDecorateDialog::Ins;
    // With three areas, positions 1 to 3 pass and 3 reads index 2. The lower bound is needed for
    // 0, which would pass the size test and then index before the first element.
    if (!list || *position < 1 || static_cast<std::size_t>(*position) > list->WorkshopDecoArr.size()) {
        LogError("DecorateSelectDialog.OnShowView: no area at position", *position);
        // Emptied so that the area of an earlier opening is not offered for a wrong position;
        // without a row the list gets no items and WorkshopId gives 0.
        decorateStruct = {};
        return;
    }
    decorateStruct = list->WorkshopDecoArr[static_cast<std::size_t>(*position - 1)];
}

std::int32_t DecorateSelectDialog::WorkshopId() const {
    return decorateStruct.workshopCfg ? decorateStruct.workshopCfg->ws_id() : 0;
}

std::optional<std::int32_t> DecorateSelectDialog::DecorateAt(int position) const {
    if (!decorateStruct.workshopCfg || position < 1 || position > decorateStruct.workshopCfg->item_size())
        return std::nullopt;
    return decorateStruct.workshopCfg->item(position - 1);
}

// The selection is left alone. If 12 is selected while 11 stands and the server makes 12 standing,
// confirm then finds nothing new and cancel has nothing to restore.
void DecorateSelectDialog::SetStanding(std::int32_t decorateId) {
    decorateStruct.decorateId = decorateId;
    if (Tavu::ScrollList* list = decorateScroll.get())
        list->SetListItemCount(decorateStruct.workshopCfg ? decorateStruct.workshopCfg->item_size() : 0);
}

void DecorateSelectDialog::OnPreOpen() {
    LobbyView::SetWindowShown(false);
    TriggerMgr::Trigger(Ev::SceneNameShowHide, {false});
    const cfg_gen::workshop_row* row = decorateStruct.workshopCfg;
    curSelIdx.reset();
    if (row) {
        TriggerMgr::Trigger(Ev::LobbyCamFocus, {row->ws_id()});
        TriggerMgr::Trigger(Ev::DecoTwinkle, {row->ws_id()});
        // For items 11, 12, 13 with 12 standing, the match at i = 1 gives selection 2. Without a
        // match no cell is marked, and confirm acts as cancel until the player selects one.
        for (int i = 0; i < row->item_size(); ++i)
            if (row->item(i) == decorateStruct.decorateId) {
                curSelIdx = i + 1;
                break;
            }
        if (!curSelIdx)
            LogError("DecorateSelectDialog.OnPreOpen: the standing decoration is not offered in area", row->ws_id(),
                     "decorateId", decorateStruct.decorateId);
    }
    if (confirmBtn) confirmBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnConfirmBtn(); }));
    if (cancelBtn) cancelBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnCancelBtn(); }));
    // Filled after curSelIdx is settled, because the cells read it for their selection mark.
    if (Tavu::ScrollList* list = decorateScroll.get()) list->SetListItemCount(row ? row->item_size() : 0);
}

void DecorateSelectDialog::OnAftClose() {
    curSelIdx.reset();
    TriggerMgr::Trigger(Ev::LobbyCamFocus);
    if (decorateStruct.workshopCfg) TriggerMgr::Trigger(Ev::DecoTwinkle, {WorkshopId(), true});
    LobbyView::SetWindowShown(true);
    TriggerMgr::Trigger(Ev::SceneNameShowHide, {true});
}

BgSettingsInfo DecorateSelectDialog::BgSettingsOwn(bool isOpen) {
    BgSettingsInfo s = ChainDialog::BgSettingsOwn(isOpen);
    s.alpha = 0;
    s.seconds = kBgSeconds;
    return s;
}

void DecorateSelectDialog::OnDecorateSel(int position) {
    if (curSelIdx == position) return;
    const std::optional<std::int32_t> decorateId = DecorateAt(position);
    if (!decorateId) {
        LogError("DecorateSelectDialog.OnDecorateSel: no decoration at position", position);
        return;
    }
    const std::optional<int> previous = curSelIdx;
    curSelIdx = position;
    // curSelIdx has already moved when the cells are refreshed, as they compare themselves with
    // it. The list counts from 0: going from position 2 to 3 refreshes items 1 and 2.
    if (Tavu::ScrollList* list = decorateScroll.get()) {
        if (previous) list->RefreshItemByItemIndex(*previous - 1);
        list->RefreshItemByItemIndex(position - 1);
    }
    TriggerMgr::Trigger(Ev::LobbyDecorateChange, {WorkshopId(), *decorateId});
    TriggerMgr::Trigger(Ev::DecoTwinkle, {WorkshopId()});
}

void DecorateSelectDialog::OnConfirmBtn() {
    const std::optional<std::int32_t> selected = curSelIdx ? DecorateAt(*curSelIdx) : std::nullopt;
    // Nothing new chosen: the same as cancel.
    if (!selected || *selected == decorateStruct.decorateId) {
        OnCancelBtn();
        return;
    }
    Veltara::C2G_WorkShopChangeDecorate request;
    request.set_scenepartid(WorkshopId());
    request.set_decorateid(*selected);
    // The dialog goes along as the asker and stays open; LobbyController closes it once
    // MessageMgr::Answers recognises the reply as its own.
    MessageMgr::Send(Enum::Opcode::C2G_WorkShopChangeDecorate, request, {this, WorkshopId()});
}

void DecorateSelectDialog::OnCancelBtn() {
    const std::optional<std::int32_t> selected = curSelIdx ? DecorateAt(*curSelIdx) : std::nullopt;
    // Puts the scene back before closing: with 11 standing and 12 previewed, 11 is sent.
    if (selected && *selected != decorateStruct.decorateId)
        TriggerMgr::Trigger(Ev::LobbyDecorateChange, {WorkshopId(), decorateStruct.decorateId});
    if (UIManager::Ins) UIManager::Ins->CloseDialog<DecorateSelectDialog>();
}

LAYER_REGISTER_CLASS(DecorateSelectDialog);

namespace {
void Nothing() {}
}  // namespace
LAYER_MODULE("system/Lobby/DecorateSelectDialog", &Nothing, &Nothing);

}  // namespace layer
