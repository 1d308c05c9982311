/*
 * Runs the sowing drag from a plant tile to the pot. OnPreOpen registers the pointer actions and
 * the sowing trigger, focuses the scene and fills the tiles. Pressing an unlocked tile shows the
 * drag picture, and its active flag is the drag state that the move and up handlers test. A
 * release inside the pot's collider checks the cost, or asks first when mushrooms would be
 * replaced, and sends the request. No crop is added locally: the AddProduction trigger later
 * refreshes the labels of the focus overlay.
 */
#include "system/Potting/PlantSelDialog.h"

#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "client/culture.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/ComWidget/TouchInfoWidget.h"
#include "system/ComWidget/TouchInfoWidgetPanels.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/GrooveFocusView.h"
#include "system/Potting/PotNameWidgetHandler.h"
#include "system/Potting/PottingController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {
using C = PottingController;
namespace PlantType = Enum::GameDefineData::CultivatePlantType;

// Used for adding and for removing the listener, so that RemoveTrigger gets a callback bound to
// the same method and dialog as the one that was added.
TriggerMgr::Callback Added(PlantSelDialog* d) { return TriggerMgr::Callback::Bind<&PlantSelDialog::OnPlantAdded>(d); }

// Takes null, so callers can pass an outlet that is not bound.
void SetActive(Tavu::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// The crops a trigger carries: a list of crop records.
std::vector<const Veltara::CultureCropData*> Crops(const Value& list) {
    std::vector<const Veltara::CultureCropData*> out;
    // A value that is no record gives an empty list, and entries that are not crop messages are
    // skipped. The pointers are borrowed from those messages, so use them only during the trigger
    // call.
    if (!list.IsRecord() || !list.AsRecord()) return out;
    for (const auto& [key, v] : list.AsRecord()->entries)
        if (v.IsMessage())
            if (const auto* crop = dynamic_cast<const Veltara::CultureCropData*>(v.AsMessage())) out.push_back(crop);
    return out;
}

// Folds a missing pot, groove info and record into one null. The result does not keep the record
// alive.
const CulturePot* PotRecord(const CultivatePot* pot) {
    return pot && pot->grooveInfo ? pot->grooveInfo->CulturePot.get() : nullptr;
}

std::string ItemName(std::int32_t itemId) {
    const cfg_gen::item_row* row = _cfg.get_item(itemId);
    return row ? row->name() : std::string();
}

// The row's unlock_condition picks an entry of the controller's condition map, which words the
// text from the row's two parameters. A missing controller gives an empty text silently; a missing
// entry is logged as well.
std::string LockText(const cfg_gen::plant_row& row) {
    if (!ConditionController::Ins) return {};
    const auto& conditions = ConditionController::Ins->Condition;
    auto it = conditions.find(static_cast<std::int32_t>(row.unlock_condition()));
    if (it == conditions.end() || !it->second) {
        LogError("PlantSelDialog.OnPlantShowDown: no condition", static_cast<std::int64_t>(row.unlock_condition()),
                 "for plant", static_cast<std::int64_t>(row.seed_id()));
        return {};
    }
    return it->second->Desc(row.condition_parm(), row.unlock_parm2()).value_or(std::string());
}
}  // namespace

// The seed and mushroom tiles are not bound by name: OnPreOpen walks the children of plantShowPa,
// so their number is left to the layout.
void PlantSelDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Node("tran_plantSelectPanel", tran_plantSelectPanel);
    b.Node("tran_plantSelectPanel/mode1Panel", mode1Panel);
    b.Node("tran_plantSelectPanel/mode1Panel/plantShowPa", plantShowPa);
    b.Node("tran_plantSelectPanel/mode2Panel", mode2Panel);
    b.Node("tran_plantSelectPanel/mode2Panel/plantShow2", plantShow2);
    b.Node("ConsumShowPanel", ConsumShowPanel);
    b.Element("virtualPlantImg", virtualPlantImg);
    b.Node("namePanel", namePanel);
    b.Value("potPosyOffset", potPosyOffset);
}

// These accessors resolve the component from its game object at each call, so take the result once
// into a local and test it for null.
CultivatePot* PlantSelDialog::Pot() const { return Tavu::BoundOn<CultivatePot>(pot_.get()); }
TouchInfoWidget* PlantSelDialog::TouchWidget() const { return Tavu::BoundOn<TouchInfoWidget>(ConsumShowPanel.get()); }
LeveledNameWidget* PlantSelDialog::NameWidget() const { return Tavu::BoundOn<LeveledNameWidget>(namePanel.get()); }
PlantSelDialog::PlantShow* PlantSelDialog::FruitTile() const { return Tavu::BoundOn<PlantShow>(plantShow2.get()); }
// Counts from 0. Null past the end and for a child that has no tile on it. OnPreOpen leaves the
// array empty for a fruit pot, whose single tile comes from FruitTile.
PlantSelDialog::PlantShow* PlantSelDialog::Tile(std::size_t i) const {
    return i < PlantShowArr.size() ? Tavu::BoundOn<PlantShow>(PlantShowArr[i].get()) : nullptr;
}

// Without a pot in the arguments pot_ keeps its earlier value, which is how a dialog reopened by
// the chain finds its pot again.
void PlantSelDialog::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>(); a && *a) pot_ = (*a)->sceneObject;
    if (!Pot()) {
        // The chain reopened the dialog for a pot that has gone.
        LogError("PlantSelDialog.OnShowView: the pot has gone; the dialog closes");
        if (UIManager::Ins) UIManager::Ins->CloseDialog<PlantSelDialog>();
    }
}

BgSettingsInfo PlantSelDialog::BgSettingsOwn(bool) { return {}; }

// Relies on pot_, which OnShowView sets. Without a pot or its groove info nothing is registered
// and the scene is not focused.
void PlantSelDialog::OnPreOpen() {
    CultivatePot* pot = Pot();
    if (!pot || !pot->grooveInfo) return;
    const CultureGrooveInfo& groove = *pot->grooveInfo;
    const CulturePot* record = PotRecord(pot);
    // Drops what an earlier opening of this instance registered. Otherwise move_ and up_ would be
    // overwritten below and the old actions could no longer be removed.
    Release();
    // 1-2. The sowing trigger and the two wrapped pointer actions.
    TriggerMgr::AddTrigger(Enum::TriggerMgr::AddProduction, Added(this));
    auto move = InteractEventPacker([this](double, double) { OnInputMove(); });
    auto up = InteractEventPacker([this] { OnInputUp(); });
    // The shared pointers are kept in members because Release has to hand the same ones back to
    // the input manager.
    move_ = std::make_shared<const std::function<void(double, double)>>(move);
    up_ = std::make_shared<const std::function<void()>>(up);
    auto& input = Veltara::InputManager::Instance();
    input.AddMoveAction(move_);
    input.AddUpAction(up_);
    // Set once all three registrations are made; Release does nothing without it.
    listening_ = true;
    // 3. Focus on the pot, level with it.
    if (C::Ins) C::Ins->SetMode(C::GrooveFoucus, {groove.TabIdx, groove.PosIdx});
    // 4. The panel of the pot's kind.
    const bool fruit = record && record->Cfg && record->Cfg->type() == PlantType::Fruit;
    // Just one of the two panels is on. A pot without a record or row counts as not fruit and gets
    // the first.
    SetActive(mode1Panel.get(), !fruit);
    SetActive(mode2Panel.get(), fruit);
    // 5. Over the pot.
    if (tran_plantSelectPanel) {
        // The offset is added before the conversion, so it is a distance in the scene and not in
        // canvas units.
        Tavu::Vector3 at = pot->transform->position();
        at.y += potPosyOffset;
        tran_plantSelectPanel->localPosition = Tavu::QZ::SwitchPosFromSceneToUI(at);
    }
    // 6. The tiles, by position in the pot row's list.
    PlantShowArr.clear();
    const auto* canPlant = record && record->Cfg ? &record->Cfg->can_plant() : nullptr;
    // Without a row this is 0, and the branches below hide the tiles instead of filling them.
    const int plants = canPlant ? canPlant->size() : 0;
    if (!record || !record->Cfg) LogError("PlantSelDialog.OnPreOpen: the pot has no pot row; no tiles");
    if (fruit) {
        if (PlantShow* tile = FruitTile()) {
            // There is one fruit tile, so only the first plant of the list is offered.
            if (plants > 0)
                tile->ShowPantInfo(canPlant->Get(0), pot);
            else
                SetActive(tile->sceneObject.get(), false);
        }
    } else if (plantShowPa) {
        // Each child enters PlantShowArr, even one without a tile, so that array positions match
        // child order. With four children and three plants, children 0 to 2 are filled and child 3
        // is hidden.
        for (int i = 0; i < plantShowPa->childCount(); ++i) {
            Tavu::GameObject* g = plantShowPa->GetChild(i)->gameObject();
            PlantShowArr.push_back(g->SelfRef());
            PlantShow* tile = Tavu::BoundOn<PlantShow>(g);
            if (!tile) continue;
            // A tile past the pot's list stays empty and hidden.
            if (i < plants)
                tile->ShowPantInfo(canPlant->Get(i), pot);
            else
                SetActive(g, false);
        }
    }
    // 7. The pot's name plate.
    if (LeveledNameWidget* name = NameWidget()) name->LeveledNameWidgetInit(std::make_shared<PotNameWidgetHandler>(pot));
    // 8. No pop-up, no drag.
    ShowPopup(false);
    // Hiding the picture also clears the drag state, since Dragging reads its active flag. Left
    // on, the next pointer release would be taken for the end of a drag.
    SetActive(virtualPlantImg ? virtualPlantImg->gameObject() : nullptr, false);
}

void PlantSelDialog::OnPreClose() {
    CultivatePot* pot = Pot();
    // A drag cut short by the close leaves no ghost on the pot.
    if (pot && Dragging()) pot->ShowHideVirtualShadow(false, std::nullopt);
    // Leaves the focus mode that OnPreOpen entered, naming the pot's page and index only while the
    // pot is still there to give them.
    if (!C::Ins) return;
    if (pot && pot->grooveInfo)
        C::Ins->SetMode(C::Normal, {pot->grooveInfo->TabIdx, pot->grooveInfo->PosIdx});
    else
        C::Ins->SetMode(C::Normal);
}

// The listeners stay until the close is over. OnDestroy may call Release again, which then does
// nothing.
void PlantSelDialog::OnAftClose() { Release(); }

// An instance that goes without its close (the scene left, a newer opening)
// takes its registrations with it.
void PlantSelDialog::OnDestroy() {
    ChainDialog::OnDestroy();
    Release();
}

// Can be called repeatedly: OnPreOpen, OnAftClose and OnDestroy all do, and listening_ lets only
// the first call after a registration through. The pointers are reset after the removal because
// they identify the actions to remove.
void PlantSelDialog::Release() {
    if (!listening_) return;
    listening_ = false;
    auto& input = Veltara::InputManager::Instance();
    input.RemoveMoveAction(move_);
    input.RemoveUpAction(up_);
    move_.reset();
    up_.reset();
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::AddProduction, Added(this));
}

// The drag has no flag of its own. OnPlantShowDown switches the picture on, OnInputUp and
// OnPreOpen switch it off. A true result also proves that the picture and its object exist, and
// OnInputMove and OnInputUp use them without testing again.
bool PlantSelDialog::Dragging() const {
    return virtualPlantImg && virtualPlantImg->gameObject() && virtualPlantImg->gameObject()->activeSelf();
}

bool PlantSelDialog::PopupShown() const { return ConsumShowPanel && ConsumShowPanel->activeSelf(); }

void PlantSelDialog::ShowPopup(bool show) { SetActive(ConsumShowPanel.get(), show); }

// Keeps the pop-up clear of the pointer: with the pointer at (120, 300) it stands at (120, 390).
void PlantSelDialog::PlacePopup(const Tavu::Vector3& pointer) {
    if (ConsumShowPanel) ConsumShowPanel->transform()->localPosition = {pointer.x, pointer.y + kPopupAbove, pointer.z};
}

// ---------------------------------------------------------------------------
void PlantSelDialog::OnPlantShowDown(PlantShow* tile) {
    if (!tile) return;
    // Remembered for OnInputUp, which reads the dragged plant from this tile and gives it its icon
    // back.
    curPlantShow = tile->sceneObject;
    const cfg_gen::plant_row* plant = tile->plantCfg;
    if (!plant) return;  // an empty tile
    const Tavu::Vector3 pointer = Tavu::QZ::ScreenPos2CanvasPos();
    TouchInfoWidget* popup = TouchWidget();
    // Unlocks are keyed by seed_id. Missing player data or a missing entry counts as locked.
    const bool unlocked = GameData::Player && [&] {
        auto it = GameData::Player->PlantUnlockMap.find(plant->seed_id());
        return it != GameData::Player->PlantUnlockMap.end() && it->second;
    }();
    // A locked plant only shows its name and unlock text. The return comes before the drag picture
    // is switched on, so the move and up handlers ignore the rest of the gesture.
    if (!unlocked) {
        if (popup)
            popup->TouchWidgetShow(Enum::TouchInfoWidget::Content,
                                   TouchInfoWidget::ShowArgs::OfContent(ItemName(plant->seed_id()), LockText(*plant), std::nullopt));
        ShowPopup(popup != nullptr);
        PlacePopup(pointer);
        return;
    }
    // The icon seems to leave the tile with the pointer; OnInputUp shows it again.
    tile->ShowIcon(false);
    if (virtualPlantImg) {
        const cfg_gen::item_row* shown = _cfg.get_item(plant->show_item());
        set_image_add_png(virtualPlantImg.get(), shown ? shown->icon() : std::string());
        virtualPlantImg->gameObject()->SetActive(true);
        virtualPlantImg->gameObject()->transform()->localPosition = pointer;
    }
    if (CultivatePot* pot = Pot()) {
        // The pot previews the plant during the drag. Both calls have their counterparts in
        // OnInputUp, so keep the pairs together.
        pot->ShowHideVirtualShadow(true, plant->seed_id());
        pot->HarvestOnOff(false);
    }
    // Only an explicit true shows the pop-up: a missing widget and a call without a result both
    // count as false.
    const std::optional<bool> cost =
        popup ? popup->TouchWidgetShow(Enum::TouchInfoWidget::Cultivate, TouchInfoWidget::ShowArgs::OfPlant(plant->seed_id()))
              : std::nullopt;
    // Read after TouchWidgetShow, which has just been given this plant to show. For plants other
    // than mushrooms OnInputUp sets it again from the plant's own row.
    costRandomCfg = popup && popup->CultivatePanel() ? popup->CultivatePanel()->costRandomCfg : nullptr;
    ShowPopup(cost.value_or(false));
    if (PopupShown()) PlacePopup(pointer);
}

// Release and exit on a tile matter only for the locked text. The end of a drag belongs to
// OnInputUp, because the pointer may be released far from the tile.
void PlantSelDialog::OnPlantShowUp(PlantShow*) { CloseLockWidget(); }
void PlantSelDialog::OnPlantShowExit(PlantShow*) { CloseLockWidget(); }

// Tests which panel is showing: a drag soon leaves its tile, and without the test that exit would
// close the cost pop-up that travels with the pointer.
void PlantSelDialog::CloseLockWidget() {
    TouchInfoWidget* popup = TouchWidget();
    if (PopupShown() && popup && popup->PanelShow == Enum::TouchInfoWidget::Content) ShowPopup(false);
}

void PlantSelDialog::OnInputMove() {
    if (!Dragging()) return;
    const Tavu::Vector3 pointer = Tavu::QZ::ScreenPos2CanvasPos();
    virtualPlantImg->gameObject()->transform()->localPosition = pointer;
    if (PopupShown()) PlacePopup(pointer);
}

// Tidies up first and decides about sowing afterwards. Icon, pop-up and picture are put back
// before the pot is looked up, and the pot's preview ends before the collider test, so a release
// beside the pot leaves no trace of the drag.
void PlantSelDialog::OnInputUp() {
    if (!Dragging()) return;
    PlantShow* tile = Tavu::BoundOn<PlantShow>(curPlantShow.get());
    if (tile) tile->ShowIcon(true);
    ShowPopup(false);
    virtualPlantImg->gameObject()->SetActive(false);
    CultivatePot* pot = Pot();
    if (!pot || !pot->grooveInfo) return LogError("PlantSelDialog.OnInputUp: the pot has gone; nothing is sown");
    pot->ShowHideVirtualShadow(false, std::nullopt);
    pot->HarvestOnOff(true);
    // Only a release over the pot sows.
    if (!pot->potCol) return;
    const auto bounds = pot->potCol->bounds();
    Tavu::Transform* cam = C::Ins && C::Ins->mainCam ? C::Ins->mainCam.get() : DefaultSceneObjectInfo::MainCam;
    // The pointer is projected to the depth of the collider's centre, and the same z goes into the
    // test, so only x and y decide. For a box centred at (2, 1) and reaching 1 each way, (2.5,
    // 1.8) is a hit and (3.2, 1) is not.
    const Tavu::Vector3 point = Tavu::QZ::SwitchMousePosToScenePos(cam, bounds.center.z);
    if (!bounds.Contains({point.x, point.y, bounds.center.z})) return;
    // The dragged plant is the tile's.
    const cfg_gen::plant_row* plant = tile ? tile->plantCfg : nullptr;
    if (!plant) return LogError("PlantSelDialog.OnInputUp: no plant dragged");
    const auto place = pot->PosIdxCanPlant();
    const std::optional<std::int32_t> position = place ? std::optional<std::int32_t>(place->position) : std::nullopt;
    // Plain numbers are copied out, so the confirmation callback below does not need the pot,
    // which may have gone by the time the player answers.
    const std::int32_t page = pot->grooveInfo->TabIdx, index = pot->grooveInfo->PosIdx, plantId = plant->seed_id();
    // Mushrooms skip this check. For the others the first item of the drop row is the price, and a
    // row without one stops the sowing.
    if (plant->type() != PlantType::Mushroom) {
        const cfg_gen::randomdrop_row* drop = _cfg.get_randomdrop(plant->cost());
        costRandomCfg = drop;
        if (!drop || drop->item_id_size() == 0 || drop->item_num_size() == 0)
            return LogError("PlantSelDialog.OnInputUp: plant", static_cast<std::int64_t>(plantId),
                            "has no sowing cost in drop", static_cast<std::int64_t>(plant->cost()), "; nothing is sown");
        const std::int32_t item = drop->item_id(0);
        const std::int64_t held = GameData::Player ? GameData::Player->GetGoodsNum(item) : 0;
        // With a price of 3, holding 2 opens the access dialog for the item and sends nothing,
        // while holding 3 goes on.
        if (held < drop->item_num(0)) {
            if (UIManager::Ins) UIManager::Ins->OpenDialog<UIItemAccessDialog>(ViewArgs::Of(UIItemAccessDialog::Args{item}));
            return;
        }
    }
    const CulturePot* record = PotRecord(pot);
    if (plant->type() == PlantType::Mushroom && record && !record->Productions.empty()) {
        // Replacing a crop restarts the growing time: asked first.
        MessageController::Message(1038, [this, page, index, plantId, position] {
            SendAddProduction(page, index, plantId, position);
        });
        // Nothing has been sent at this point; the callback does that. A mushroom for an empty pot
        // falls through to the direct send.
        return;
    }
    SendAddProduction(page, index, plantId, position);
}

void PlantSelDialog::SendAddProduction(std::int32_t page, std::int32_t index, std::int32_t plantId,
                                       std::optional<std::int32_t> position) {
    Veltara::C2G_CultureAddProduction req;
    req.set_page(page);
    req.set_index(index);
    req.set_plantid(plantId);
    // A pot without a free position still asks; the server answers.
    if (position) req.set_posidxinpot(*position);
    // The target is built from the same page, index and position. Without a position it uses 0,
    // while the message leaves the field unset.
    MessageMgr::SendOnce(Enum::Opcode::C2G_CultureAddProduction, req,
                         {this, PottingController::PotTarget(page, index, position.value_or(0))});
}

// The crop records are the third argument, so a shorter list is ignored.
void PlantSelDialog::OnPlantAdded(const Values& args) {
    if (args.size() < 3) return;
    const CulturePot* record = PotRecord(Pot());
    if (!record) return;
    GrooveFocusView* focus = GrooveFocusView::Ins && GrooveFocusView::Ins->sceneObject ? GrooveFocusView::Ins : nullptr;
    if (!focus) return;
    // A message names a crop by its position in the pot, but the overlay's labels go by queue
    // index. GetPlantInfo supplies that index with the local record; a position it does not find
    // is skipped.
    for (const auto* crop : Crops(args[2]))
        if (auto at = record->GetPlantInfo(crop->posidxinpot())) focus->RefreshPlantView(at->index, at->production);
}

// ---------------------------------------------------------------------------
void PlantSelDialog::PlantShow::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("plantIcon", plantIcon);
    b.Element("timeLabel", timeLabel);
    b.Element("clicker", clicker);
}

// The lambda turns a dialog method into a listener callback that passes this tile. The dialog is
// looked up through Ins when the event fires, not stored, so an event without a dialog is dropped.
void PlantSelDialog::PlantShow::Awake() {
    if (!clicker) return;
    auto to = [this](void (PlantSelDialog::*event)(PlantShow*)) {
        return [this, event](Tavu::UIEventListener*) {
            if (PlantSelDialog::Ins) (PlantSelDialog::Ins->*event)(this);
        };
    };
    clicker->OnPress(to(&PlantSelDialog::OnPlantShowDown));
    clicker->OnRelease(to(&PlantSelDialog::OnPlantShowUp));
    clicker->OnMouseExit(to(&PlantSelDialog::OnPlantShowExit));
}

void PlantSelDialog::PlantShow::ShowPantInfo(std::int32_t plantId, const CultivatePot* pot) {
    plantCfg = _cfg.get_plant(plantId);  // a missing row is recorded by the lookup
    // A null plantCfg marks the tile as empty, and OnPlantShowDown ignores such a tile. Icon and
    // time are cleared because an earlier opening may have filled them.
    if (!plantCfg) {
        set_image_add_png(plantIcon.get(), "");
        set_text(timeLabel.get(), "");
        return;
    }
    const cfg_gen::item_row* shown = _cfg.get_item(plantCfg->show_item());
    set_image_add_png(plantIcon.get(), shown ? shown->icon() : std::string());
    // The time depends on the pot's record as well as the plant, so fill the tile again when the
    // pot changes.
    set_text(timeLabel.get(), VeltaraTool::TimeFormatInZh(VeltaraTool::GetPlantMatTimeLen(plantId, PotRecord(pot))));
}

// Switches only the picture's object. plantCfg stays, so the dragged plant can still be read from
// the tile.
void PlantSelDialog::PlantShow::ShowIcon(bool show) {
    if (plantIcon && plantIcon->gameObject()) plantIcon->gameObject()->SetActive(show);
}

LAYER_REGISTER_CLASS(PlantSelDialog);
LAYER_REGISTER_CLASS(PlantSelDialog::PlantShow);

LAYER_MODULE("system/Potting/PlantSelDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
