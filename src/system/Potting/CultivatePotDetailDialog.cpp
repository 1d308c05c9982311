/*
 * Shows the detail of one pot and sends its level-up request. Fill draws the screen from the
 * config row that PotRow finds by going from the bound pot through its groove to the pot record,
 * so the row is looked up afresh at each use. The item cards and next-level rows hold no data of
 * their own: they come back to the dialog through Ins, which means the bound pot must be set in
 * OnShowView before Fill runs. Module load registers PlantEntry as the cards' source, and without
 * it they would have nothing to read.
 */
#include "system/Potting/CultivatePotDetailDialog.h"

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
#include "system/ClientDataStruct/CulturePot.h"
#include "system/ClientDataStruct/CulturePotPutInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

// Counts the separators and adds one, so "a&b&c" has two and gives 3. The empty string needs its
// own exit because the count starts at 1. A trailing "&" would count as one more position.
int PotPositionCount(const cfg_gen::pot_row& row) {
    const std::string& pos = row.plant_pos();
    if (pos.empty()) return 0;
    int n = 1;
    for (char c : pos) n += c == '&';
    return n;
}

namespace {

void SetActive(const Tavu::Ref<Tavu::GameObject>& g, bool active) {
    if (g) g->SetActive(active);
}

// The shown pot's record, silent when there is none.
const CultureGrooveInfo* GrooveOf(const CultivatePot* pot) { return pot ? pot->grooveInfo : nullptr; }

// Context 1 of the item cards: the idx-th plant the shown pot accepts.
std::optional<ItemIdNumStruct> PlantEntry(int idx) {
    const CultivatePotDetailDialog* d = CultivatePotDetailDialog::Ins;
    const cfg_gen::pot_row* row = d ? d->PotRow("CultivatePotDetailDialog.PlantEntry") : nullptr;
    // idx counts from 1 and can_plant from 0: with three plants, idx 3 reads can_plant(2) and idx
    // 4 gives no entry.
    if (!row || idx < 1 || idx > row->can_plant_size()) return std::nullopt;
    return ItemIdNumStruct(row->can_plant(idx - 1), 0);
}

}  // namespace

void CultivatePotDetailDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("title", title);
    b.Element("decText", decText);
    b.Element("lvLabel", lvLabel);
    b.Element("levelUpPannel/lvupCostNum", lvupCostNum);
    b.Element("decImg", decImg);
    b.Element("landIcon", landIcon);
    b.Element("levelUpPannel/lvupCostIcon", lvupCostIcon);
    b.Node("posPa", posPa);
    b.Node("itemPa", itemPa);
    b.Node("nextLvWidgetPa", nextLvWidgetPa);
    b.Node("levelUpPannel", levelUpPannel);
    b.Node("maxPannel", maxPannel);
    b.Element("levelUpPannel/lvUpBtn", lvUpBtn);
    b.Element("maxPannel/maxLvBtn", maxLvBtn);
    b.Element("closeBtn", closeBtn);
}

// When the arguments carry no pot pointer, the pot bound earlier stays. The lists are rebuilt at
// each call; posWidgetArr is cleared first because it is filled by appending, while the other two
// are assigned whole.
void CultivatePotDetailDialog::OnShowView(const ViewArgs& args) {
    if (auto* const* pot = args.As<layer::CultivatePot*>()) CultivatePot = Tavu::BoundRef<layer::CultivatePot>(*pot);
    posWidgetArr.clear();
    if (posPa)
        for (int i = 0; i < posPa->childCount(); ++i) posWidgetArr.push_back(posPa->GetChild(i)->gameObject()->SelfRef());
    itemArr = Tavu::BoundOnChildren<StuffSketchItem>(itemPa.get());
    nextLvWidgetArr = Tavu::BoundOnChildren<NextLvProfit>(nextLvWidgetPa.get());
    if (lvUpBtn) lvUpBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnLvUpBtn(); }));
    if (maxLvBtn) maxLvBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnMaxLvBtn(); }));
    if (closeBtn) closeBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnCloseBtn(); }));
}

// Each link from pot to row can be missing, and a break is logged under the caller's name. Callers
// need only test for null and stop. A row returned here also proves that the pot, its groove and
// its pot record exist, which OnLvUpBtn relies on.
const cfg_gen::pot_row* CultivatePotDetailDialog::PotRow(const char* where) const {
    const layer::CultivatePot* pot = CultivatePot.get();
    if (!pot) {
        LogError(std::string(where) + ": the pot is gone");
        return nullptr;
    }
    const CultureGrooveInfo* groove = GrooveOf(pot);
    if (!groove || !groove->CulturePot || !groove->CulturePot->Cfg) {
        LogError(std::string(where) + ": the groove holds no pot row");
        return nullptr;
    }
    return groove->CulturePot->Cfg;
}

bool CultivatePotDetailDialog::IsTopLevel(const cfg_gen::pot_row& row) {
    const CulturePotPutInfo* range = GameData::Player ? GameData::Player->GetPotPutInfo(row.pot_id()) : nullptr;
    if (!range) {
        LogError("CultivatePotDetailDialog.IsTopLevel: pot", row.pot_id(), "lies in no placement range; shown at its top");
        // Counting as top makes Fill hide the level-up panel, so no upgrade is offered for a pot
        // whose line is unknown.
        return true;
    }
    return row.pot_id() == range->EndId;
}

void CultivatePotDetailDialog::OnPreOpen() { Fill(); }

void CultivatePotDetailDialog::Fill() {
    const cfg_gen::pot_row* row = PotRow("CultivatePotDetailDialog.Fill");
    // Without a row the whole screen keeps what it showed before.
    if (!row) return;
    // The pot's id is also its key in the item table, which supplies the name and description. If
    // the item is absent, both texts stay as they were.
    if (const cfg_gen::item_row* item = _cfg.get_item(row->pot_id())) {
        set_text(title.get(), item->name());
        set_text(decText.get(), item->desc());
    }
    set_text(lvLabel.get(), std::to_string(row->level()));
    if (std::optional<std::string> icon = VeltaraTool::ItemPlaceIcon(row->sort())) set_image_add_png(landIcon.get(), *icon);
    if (Tavu::UI::UIImage* img = decImg.get()) {
        set_image_add_png(img, row->pic());
        // Sizing comes after the picture is set, since the native size is taken from the current
        // sprite.
        img->SetNativeSize();
    }

    const int positions = PotPositionCount(*row);
    // With five markers and three positions, markers 0 to 2 are shown and 3 and 4 hidden.
    // Positions beyond the last marker are simply not drawn.
    for (std::size_t i = 0; i < posWidgetArr.size(); ++i) SetActive(posWidgetArr[i], static_cast<int>(i) < positions);

    for (std::size_t i = 0; i < itemArr.size(); ++i) {
        StuffSketchItem* card = itemArr[i].get();
        if (!card) continue;
        const bool shown = static_cast<int>(i) < row->can_plant_size();
        if (card->sceneObject) card->sceneObject->SetActive(shown);
        // Only shown cards are filled. The context passed here must be the one Load registers
        // PlantEntry under, otherwise the card would look for its item elsewhere.
        if (shown) card->ScrollCellIndex(static_cast<int>(i), StuffSketchItem::CultivatePotDetailDialog);
    }

    // Exactly one of the two panels is active. At the top the method ends here, as the next-level
    // rows and the cost are needed only by the level-up panel.
    const bool top = IsTopLevel(*row);
    SetActive(maxPannel, top);
    SetActive(levelUpPannel, !top);
    if (top) return;
    // Every row is called, including the unused ones, because each row hides itself in
    // OnScrollCellIndex.
    for (std::size_t i = 0; i < nextLvWidgetArr.size(); ++i)
        if (NextLvProfit* r = nextLvWidgetArr[i].get()) r->ScrollCellIndex(static_cast<int>(i), 0);
    if (const cfg_gen::item_row* material = _cfg.get_item(row->upgrade_material()))
        set_image_add_png(lvupCostIcon.get(), material->icon());
    set_text(lvupCostNum.get(), std::to_string(row->material_num()));
}

// Holding exactly the cost is enough: a cost of 50 passes with 50 held and gives a notice with 49.
// Without player data the holding counts as 0, so any positive cost is a shortage.
std::optional<Enum::ErrorSign> CultivatePotDetailDialog::LevelUpShortage(const cfg_gen::pot_row& row) {
    const std::int64_t held = GameData::Player ? GameData::Player->GetGoodsNum(row.upgrade_material()) : 0;
    if (row.material_num() <= held) return std::nullopt;
    switch (row.upgrade_material()) {
        case Enum::ItemSpecial::IsGold: return Enum::ErrorSign::goldLimit;
        case Enum::ItemSpecial::IsCrystal: return Enum::ErrorSign::diamondLimit;
        default: return Enum::ErrorSign::materialLimit;
    }
}

// Tests the cost locally first, so a shortage ends in a notice and no request is sent. Nothing on
// the screen is changed here after sending.
void CultivatePotDetailDialog::OnLvUpBtn() {
    const cfg_gen::pot_row* row = PotRow("CultivatePotDetailDialog.OnLvUpBtn");
    if (!row || !GameData::Player) return;
    if (const std::optional<Enum::ErrorSign> sign = LevelUpShortage(*row)) {
        MessageController::Message(static_cast<std::int64_t>(*sign));
        return;
    }
    // No null test is needed on the groove, because PotRow has just returned a row through it.
    const CultureGrooveInfo* groove = GrooveOf(CultivatePot.get());
    Veltara::C2G_CultureLevelUpPot request;
    request.set_page(groove->TabIdx);
    request.set_index(groove->PosIdx);
    // The detail is the screen; the mode is the scene's.
    const MessageMgr::Sender scene = PottingController::SceneSender();
    MessageMgr::SendOnce(Enum::Opcode::C2G_CultureLevelUpPot, request,
                         {this, PottingController::PotTarget(groove->TabIdx, groove->PosIdx), scene.state});
}

void CultivatePotDetailDialog::OnMaxLvBtn() { MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::maxLvl)); }

void CultivatePotDetailDialog::OnCloseBtn() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<CultivatePotDetailDialog>();
}

// Load and Unload are a pair: the source is a plain function pointer, and Unload sets it back to
// null so that the cards do not keep it after the module is gone.
void CultivatePotDetailDialog::Load() { StuffSketchItem::SetSource(StuffSketchItem::CultivatePotDetailDialog, &PlantEntry); }
void CultivatePotDetailDialog::Unload() { StuffSketchItem::SetSource(StuffSketchItem::CultivatePotDetailDialog, nullptr); }

// ---------------------------------------------------------------------------
void CultivatePotDetailDialog::NextLvProfit::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text", text);
    b.Element("title", title);
}

void CultivatePotDetailDialog::NextLvProfit::Show(bool shown) {
    if (sceneObject) sceneObject->SetActive(shown);
}

// Works out its text from the dialog's current pot and hides the row whenever something it needs
// is missing.
void CultivatePotDetailDialog::NextLvProfit::OnScrollCellIndex() {
    if (idx != 1) return Show(false);
    const CultivatePotDetailDialog* d = CultivatePotDetailDialog::Ins;
    const cfg_gen::pot_row* row = d ? d->PotRow("CultivatePotDetailDialog.NextLvProfit") : nullptr;
    if (!row) return Show(false);
    // The gain is read from the row that upgraded names, not from this row's level plus one.
    const cfg_gen::pot_row* next = _cfg.get_pot(row->upgraded(), false);
    if (!next) {
        LogError("CultivatePotDetailDialog.NextLvProfit: pot", row->pot_id(), "has no next-level row", row->upgraded());
        return Show(false);
    }
    // Needed because an earlier pass may have hidden this same row.
    Show(true);
    set_text(title.get(), "栏位增加：");
    // The values fill the three %s in order: positions now, picture height, positions at the next
    // level. Going from 3 to 4 gives "3", the arrow picture with h=38, then "4".
    set_text(text.get(), MessageController::FillText(kNextLvFormat, {Value(static_cast<std::int64_t>(PotPositionCount(*row))),
                                                                     Value(kNextLvPicture),
                                                                     Value(static_cast<std::int64_t>(PotPositionCount(*next)))}));
}

LAYER_REGISTER_CLASS(CultivatePotDetailDialog);
LAYER_REGISTER_CLASS(CultivatePotDetailDialog::NextLvProfit);

LAYER_MODULE("system/Potting/CultivatePotDetailDialog", &CultivatePotDetailDialog::Load, &CultivatePotDetailDialog::Unload);

}  // namespace layer
