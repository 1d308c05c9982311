/*
 * Sells a pot into one groove: a choice in the grid fills the info panel and price, and confirm
 * sends the request for the groove named at opening. The dialog does not close on sending; it
 * waits for the BuildPot trigger. Choices are positions counted from 1 in
 * ShopController::ShopGoods, so the list has to be sorted before a choice is made. The scene page
 * is hidden from opening until after closing.
 */
#include "system/Potting/PotSellDialog.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client/culture.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/Data/GameData.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "system/Town/ShopController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
using Trigger = Enum::TriggerMgr;
// Built anew for both adding and removing; the two must bind the same method and object for the
// removal to find its entry.
TriggerMgr::Callback BuiltListener(PotSellDialog* d) { return TriggerMgr::Callback::Bind<&PotSellDialog::OnPotSellCallBack>(d); }
TriggerMgr::Callback LockListener(PotSellDialog* d) { return TriggerMgr::Callback::Bind<&PotSellDialog::OnPotLockInfoChange>(d); }

void ShowScenePage(bool show) {
    if (PottingScene::Ins) PottingScene::Ins->ShowHideTabScene(show);
}
}  // namespace

// Of the base's outlets the pot shop has the back button, the grid and its bar.
void PotSellDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_back", btn_back);
    b.Element("gridview", gridview);
    b.Element("scrollbar", scrollbar);
    b.Element("confirm", confirm);
    b.Element("coinNum", coinNum);
    b.Script("buildingInfo", buildingInfo, Tavu::BinderKind::ViewEnvoy);
}

void PotSellDialog::OnShowView(const ViewArgs& args) {
    // A plain dialog: each opening names its groove; none leaves nothing to buy into.
    Groove.reset();
    // Covers a missing argument as well as a null groove. Page and index are copied, so the dialog
    // does not depend on the groove object staying alive.
    if (auto* const* groove = args.As<CultureGrooveInfo*>(); groove && *groove)
        Groove = GrooveAt{(*groove)->TabIdx, (*groove)->PosIdx};
    else
        LogError("PotSellDialog.OnShowView: opened without a groove; nothing can be bought");
    buildingInfoScriptObj = Tavu::BoundRef<ChooseInfo>(buildingInfo);
}

// The list is filled before the base sizes the grid to it.
void PotSellDialog::Awake() {
    ShopController::SortPotGoods();
    ShopBase::Awake();
    // Each trigger added here has its removal in OnDestroy; one left behind would call into a
    // destroyed dialog.
    TriggerMgr::AddTrigger(Trigger::BuildPot, BuiltListener(this));
    TriggerMgr::AddTrigger(Trigger::OnTaskChange, LockListener(this));
    TriggerMgr::AddTrigger(Trigger::CharacterLevelChange, LockListener(this));
}

void PotSellDialog::OnDestroy() {
    TriggerMgr::RemoveTrigger(Trigger::BuildPot, BuiltListener(this));
    TriggerMgr::RemoveTrigger(Trigger::OnTaskChange, LockListener(this));
    TriggerMgr::RemoveTrigger(Trigger::CharacterLevelChange, LockListener(this));
    ShopBase::OnDestroy();
}

void PotSellDialog::OnPreOpen() {
    ShopBase::OnPreOpen();
    ShowScenePage(false);
    if (confirm) {
        confirm->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnConfirm(); }));
        // Stays off until OnSelectPot has a valid row, so an untouched dialog cannot confirm.
        confirm->touchEnabled = false;
    }
    set_text(coinNum.get(), "0");
    // Null hides the panel's content, since nothing is chosen yet.
    if (ChooseInfo* panel = buildingInfoScriptObj.get()) panel->RefreshChooseInfo(nullptr);
    if (GameData::Player) GameData::Player->PutInfoMaxNumRefresh();
}

void PotSellDialog::OnAftClose() {
    // Drops the choice, so a later opening does not start with the former pot selected.
    selIdx.reset();
    ShowScenePage(true);
}

BgSettingsInfo PotSellDialog::BgSettings(bool) {
    BgSettingsInfo none;
    none.needBg = false;
    return none;
}

// Turns a position counted from 1 into a row: 1 reads goods[0], while 0 or size + 1 gives null.
const cfg_gen::pot_row* PotSellDialog::GoodsRow(int potIdx) {
    const auto& goods = ShopController::ShopGoods;
    if (potIdx < 1 || potIdx > static_cast<int>(goods.size())) return nullptr;
    return _cfg.get_pot(goods[potIdx - 1]);
}

void PotSellDialog::OnSelectPot(int potIdx) {
    const cfg_gen::pot_row* row = GoodsRow(potIdx);
    if (!row) {
        LogError("PotSellDialog.OnSelectPot: no pot at position", potIdx);
        return;
    }
    // Kept before selIdx changes, because the former item must be redrawn as well as the new one.
    const std::optional<int> former = selIdx;
    selIdx = potIdx;
    if (gridview) {
        // The grid counts from 0: going from position 2 to 5 refreshes items 1 and 4.
        if (former) gridview->RefreshItemByItemIndex(*former - 1);
        gridview->RefreshItemByItemIndex(potIdx - 1);
    }
    set_text(coinNum.get(), std::to_string(row->price()));
    if (confirm) confirm->touchEnabled = true;
    if (ChooseInfo* panel = buildingInfoScriptObj.get()) panel->RefreshChooseInfo(row);
}

// No price test: the server decides, and its refusal is shown by the message layer.
void PotSellDialog::OnConfirm() {
    // The row is looked up again from the position at the time of the tap, and both it and the
    // groove are required before a request is built.
    const cfg_gen::pot_row* row = selIdx ? GoodsRow(*selIdx) : nullptr;
    if (!row || !Groove) {
        LogError("PotSellDialog.OnConfirm: no pot chosen or no groove; nothing is sent");
        return;
    }
    Veltara::C2G_CulturePutPot request;
    request.set_page(Groove->TabIdx);
    request.set_index(Groove->PosIdx);
    request.set_potcfgid(row->pot_id());
    MessageMgr::SendOnce(Enum::Opcode::C2G_CulturePutPot, request,
                         {this, PottingController::PotTarget(Groove->TabIdx, Groove->PosIdx)});
}

// Reached through the BuildPot trigger, this is the step that ends a purchase.
void PotSellDialog::OnPotSellCallBack(const Values&) {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<PotSellDialog>();
}

// Serves both task and character level changes. The player's figures are refreshed before the
// grid, so the redrawn items can read the new ones.
void PotSellDialog::OnPotLockInfoChange(const Values&) {
    if (GameData::Player) GameData::Player->PutInfoMaxNumRefresh();
    if (gridview) gridview->RefreshAllShownItem();
}

// ---------------------------------------------------------------------------
void PotSellDialog::ChooseInfo::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("content/potImg", potImg);
    b.Node("content/plantIconPa", plantIconPa);
    b.Element("content/potName", potName);
    b.Node("content", content);
    b.Element("content/atrIcon", atrIcon);
}

void PotSellDialog::ChooseInfo::Awake() {
    // Rebuilt from the children in order, so that icon k stands for entry k of the row's can_plant
    // list.
    plantIconArr.clear();
    if (!plantIconPa) return;
    for (int i = 0; i < plantIconPa->childCount(); ++i) {
        Tavu::GameObject* g = plantIconPa->GetChild(i)->gameObject();
        plantIconArr.push_back(g->RefOf(g->GetOrAddComponent<Tavu::UI::UIImage>()));
    }
}

void PotSellDialog::ChooseInfo::RefreshChooseInfo(const cfg_gen::pot_row* potCfg) {
    // The whole content is switched first; with a null row the widgets below keep their values but
    // are hidden.
    if (content) content->SetActive(potCfg != nullptr);
    if (!potCfg) return;
    set_image_add_png(potImg.get(), potCfg->pic());
    set_text(potName.get(), potCfg->name());
    for (std::size_t k = 0; k < plantIconArr.size(); ++k) {
        Tavu::UI::UIImage* icon = plantIconArr[k].get();
        if (!icon) continue;
        // Icons beyond the list read as plant 0 and are switched off: with four icons and two
        // plants, icons 0 and 1 are on, 2 and 3 off. Testing k against the size also keeps the
        // read within the list.
        const std::int32_t plant = static_cast<int>(k) < potCfg->can_plant_size() ? potCfg->can_plant(static_cast<int>(k)) : 0;
        icon->enabled = plant != 0;
        if (plant == 0) continue;
        if (const cfg_gen::item_row* item = _cfg.get_item(plant)) set_image_add_png(icon, item->icon());
    }
    // The land icon depends on the pot's sort and is set just when that sort has one.
    if (std::optional<std::string> land = VeltaraTool::ItemPlaceIcon(potCfg->sort())) set_image_add_png(atrIcon.get(), *land);
}

LAYER_REGISTER_CLASS(PotSellDialog);
LAYER_REGISTER_CLASS(PotSellDialog::ChooseInfo);

LAYER_MODULE("system/Potting/PotSellDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
