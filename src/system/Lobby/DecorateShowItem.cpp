/*
 * Fills a reusable list cell from the open choice dialog and passes clicks back to it. The cell's
 * idx is the 1-based position that DecorateAt and curSelIdx use, so no conversion is needed here.
 * OnScrollCellIndex works out the state from the dialog's standing id and the player's goods, and
 * OnItemClick relies on that state later.
 */
#include "system/Lobby/DecorateShowItem.h"

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Lobby/DecorateSelectDialog.h"
#include "system/Lobby/LobbyController.h"

namespace layer {

namespace {
void SetShown(const Tavu::Ref<Tavu::GameObject>& node, bool on) {
    if (Tavu::GameObject* object = node.get()) object->SetActive(on);
}
}  // namespace

void DecorateShowItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("item_icon", item_icon);
    b.Node("inSceneFlag", inSceneFlag);
    b.Node("selectFlag", selectFlag);
    b.Node("lockFlag", lockFlag);
    b.Element("lockFlag/iconInLock", iconInLock);
    b.Element("clicker", clicker);
    b.Node("tip", tip);
}

void DecorateShowItem::OnShowView(const ViewArgs&) {
    if (clicker) clicker->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnItemClick(); }));
}

void DecorateShowItem::OnScrollCellIndex() {
    // A reused cell shows nothing of its last decoration.
    state = NotHave;
    itemCfg = nullptr;
    isNew = false;
    decorateId_ = 0;
    const DecorateSelectDialog* dialog = DecorateSelectDialog::Ins;
    const std::optional<std::int32_t> decorateId = dialog ? dialog->DecorateAt(idx) : std::nullopt;
    if (!decorateId) {
        LogError("DecorateShowItem.OnScrollCellIndex: no decoration at position", idx);
        return;
    }
    decorateId_ = *decorateId;
    itemCfg = _cfg.get_item(decorateId_, false);
    if (!itemCfg) LogError("DecorateShowItem.OnScrollCellIndex: no item row for decoration", decorateId_);

    // The standing decoration is tested first, so it counts as InDecorate even when the player's
    // goods number is 0; otherwise it would be drawn locked and refuse clicks.
    if (decorateId_ == dialog->decorateStruct.decorateId) state = InDecorate;
    else if (!GameData::Player || GameData::Player->GetGoodsNum(decorateId_) <= 0) state = NotHave;
    else state = Normal;

    SetShown(inSceneFlag, state == InDecorate);
    SetShown(lockFlag, state == NotHave);
    SetShown(selectFlag, dialog->curSelIdx == idx);
    if (itemCfg) {
        Tavu::QZ::SetImage(item_icon.get(), itemCfg->small_icon());
        if (state == NotHave) Tavu::QZ::SetImage(iconInLock.get(), itemCfg->small_icon());
    }
    // Only a held decoration that is not standing can carry the new mark.
    isNew = state == Normal && LobbyController::Ins && LobbyController::Ins->IsNew(decorateId_);
    SetShown(tip, isNew);
}

void DecorateShowItem::OnItemClick() {
    DecorateSelectDialog* dialog = DecorateSelectDialog::Ins;
    // InDecorate passes on purpose of the state test: after previewing another decoration, the
    // player can select the standing one again.
    if (!dialog || state == NotHave || dialog->curSelIdx == idx) return;
    // Marked as seen before the selection, because OnDecorateSel refreshes this cell and IsNew has
    // to be false by then for the tip to go.
    if (isNew && LobbyController::Ins) LobbyController::Ins->AddDelNew(decorateId_);
    dialog->OnDecorateSel(idx);
}

LAYER_REGISTER_CLASS(DecorateShowItem);

LAYER_MODULE("system/Lobby/DecorateShowItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
