/*
 * Answers a name plate's questions about one pot: whether to show, what name, whether a level-up
 * is open, and what a tap does. Nothing is cached but the handle, so each call walks from pot to
 * groove to pot record again and follows a change of level or groove. A missing link gives false,
 * an empty name or no dialog.
 */
#include "system/Potting/PotNameWidgetHandler.h"

#include "cfg_msg/item.pb.h"
#include "cfg_msg/pot.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/CulturePot.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/CultivatePotDetailDialog.h"

namespace layer {

namespace {
constexpr const char* kDetailDialog = "CultivatePotDetailDialog";
}  // namespace

PotNameWidgetHandler::PotNameWidgetHandler(layer::CultivatePot* pot) { RefreshData(pot); }

void PotNameWidgetHandler::RefreshData(layer::CultivatePot* pot) {
    CultivatePot = Tavu::BoundRef<layer::CultivatePot>(pot);
    // Remembers that a real pot was set, so Pot can tell a pot that has gone, which is logged,
    // from one never given, which is not.
    given_ = pot != nullptr;
}

layer::CultivatePot* PotNameWidgetHandler::Pot(const char* where) const {
    layer::CultivatePot* pot = CultivatePot.get();
    if (!pot && given_) LogError(std::string(where) + ": the pot is gone");
    return pot;
}

const cfg_gen::pot_row* PotNameWidgetHandler::PotRow(const char* where) const {
    const layer::CultivatePot* pot = Pot(where);
    if (!pot || !pot->grooveInfo || !pot->grooveInfo->CulturePot) return nullptr;
    return pot->grooveInfo->CulturePot->Cfg;
}

bool PotNameWidgetHandler::CanShow() {
    const layer::CultivatePot* pot = Pot("PotNameWidgetHandler.CanShow");
    // Asks for the record but not its row; a record without a row passes here while NameLabel
    // returns an empty text.
    return pot && pot->grooveInfo && pot->grooveInfo->CulturePot;
}

bool PotNameWidgetHandler::CanLvUp() {
    const cfg_gen::pot_row* row = PotRow("PotNameWidgetHandler.CanLvUp");
    // The last level has no row for upgraded(), which ends the test before any cost is looked at.
    if (!row || !GameData::Player || !_cfg.get_pot(row->upgraded(), false)) return false;
    // The button's own test, so the plate never promises what the button refuses.
    return !CultivatePotDetailDialog::LevelUpShortage(*row);
}

std::string PotNameWidgetHandler::NameLabel() {
    const cfg_gen::pot_row* row = PotRow("PotNameWidgetHandler.NameLabel");
    if (!row) return {};
    // The pot id doubles as the item id, and the name comes from the item row.
    const cfg_gen::item_row* item = _cfg.get_item(row->pot_id());
    return item ? item->name() : std::string();
}

void PotNameWidgetHandler::OnBtnClick() {
    // CanShow goes first, so the detail dialog is not opened for a pot that is gone or a groove
    // without a record.
    if (!CanShow() || !UIManager::Ins) return;
    UIManager::Ins->OpenDialog(kDetailDialog, ViewArgs::Of(CultivatePot.get()));
}

}  // namespace layer
