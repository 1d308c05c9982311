/*
 * Keeps five item counters in step with the player state. Each widget adds a listener for its own
 * item's trigger in Awake, draws once, and removes the listener in OnDestroy. The count is read
 * afresh through Held at each refresh, so the trigger's arguments are not needed. Gold, crystal
 * and furniture coins pass through Roll, which keeps the running tween in the widget's roll_; the
 * two keys set their text directly.
 */
#include "system/ComWidget/CurrencyShowWidgets.h"

#include <string>

#include "prepare_require/Value.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
constexpr double kRollSeconds = 1;

// Gives 0 while there is no player state, so a counter can wake before the player data arrives.
std::string Held(std::int32_t itemId) {
    return IntegerText(GameData::Player ? GameData::Player->GetGoodsNum(itemId) : 0);
}

// Rolls the label to the count; a roll still running is dropped first, so
// it cannot end on an older count.
void Roll(const Tavu::Ref<Tavu::UI::UIText>& label, Tavu::Tween::Ptr& roll, std::int32_t itemId) {
    if (roll) roll->Kill();
    roll = nullptr;
    // The count is fixed as text when the roll starts; a later change needs a new roll. Without a
    // label roll stays null.
    if (label) roll = Tavu::DOText(label.get(), Held(itemId), kRollSeconds, true);
}

// Awake and OnDestroy both build their callback here from the same method and object, so the
// removal names the listener that was added.
template <auto Fn, typename T>
TriggerMgr::Callback Listener(T* self) {
    return TriggerMgr::Callback::Bind<Fn>(self);
}
}  // namespace

using Dialog = ECDTopWidgetDialog;
using Mgr = Enum::TriggerMgr;
namespace Special = Enum::ItemSpecial;

// Gold ----------------------------------------------------------------------

void Dialog::CoinShowWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("label", label);
    b.Element("tweener", tweener);
}
// The trigger covers later changes; the direct call draws the count held now. The listener is tied
// to waking, not enabling, so it stays registered while the widget is disabled.
void Dialog::CoinShowWidget::Awake() {
    TriggerMgr::AddTrigger(Mgr::ItemGoldChange, Listener<&CoinShowWidget::CoinRefresh>(this));
    CoinRefresh();
}
// The callback is bound to this object, so it has to be removed before the object goes.
void Dialog::CoinShowWidget::OnDestroy() {
    TriggerMgr::RemoveTrigger(Mgr::ItemGoldChange, Listener<&CoinShowWidget::CoinRefresh>(this));
}
// Changes in quick succession replace one another: if gold goes to 120 and then to 150 within the
// second, the roll to 120 is killed and one to 150 starts.
void Dialog::CoinShowWidget::CoinRefresh() { Roll(label, roll_, Special::IsGold); }

// Crystal -------------------------------------------------------------------

void Dialog::DiamondShowWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("label", label);
    b.Element("addBtn", addBtn);
    b.Element("tweener", tweener);
}
// Listens to the crystal trigger only; the trigger here and the item id in DiamondRefresh must
// name the same item.
void Dialog::DiamondShowWidget::Awake() {
    TriggerMgr::AddTrigger(Mgr::ItemCrystalChange, Listener<&DiamondShowWidget::DiamondRefresh>(this));
    DiamondRefresh();
}
void Dialog::DiamondShowWidget::OnDestroy() {
    TriggerMgr::RemoveTrigger(Mgr::ItemCrystalChange, Listener<&DiamondShowWidget::DiamondRefresh>(this));
}
void Dialog::DiamondShowWidget::DiamondRefresh() { Roll(label, roll_, Special::IsCrystal); }

// Golden key ----------------------------------------------------------------

void Dialog::GoldenKeyShowWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("label", label);
    b.Element("btn_add", btn_add);
}
void Dialog::GoldenKeyShowWidget::Awake() {
    TriggerMgr::AddTrigger(Mgr::ItemGoldenKeyChange, Listener<&GoldenKeyShowWidget::ItemGoldenKeyRefresh>(this));
    if (btn_add)
        btn_add->OnClick([](Tavu::UIEventListener*) { JumpController::JumpToFunc(Enum::FunctionType::FtPayShop); });
    ItemGoldenKeyRefresh();
}
void Dialog::GoldenKeyShowWidget::OnDestroy() {
    TriggerMgr::RemoveTrigger(Mgr::ItemGoldenKeyChange, Listener<&GoldenKeyShowWidget::ItemGoldenKeyRefresh>(this));
}
// Sets the text without a tween, so there is no roll to keep or kill.
void Dialog::GoldenKeyShowWidget::ItemGoldenKeyRefresh() { set_text(label.get(), Held(Special::IsGoldenKey)); }

// Rainbow key ---------------------------------------------------------------

void Dialog::RainbowKeyShowWidget::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("label", label); }
void Dialog::RainbowKeyShowWidget::Awake() {
    TriggerMgr::AddTrigger(Mgr::ItemRainbowKeyChange, Listener<&RainbowKeyShowWidget::ItemRainbowKeyRefresh>(this));
    ItemRainbowKeyRefresh();
}
void Dialog::RainbowKeyShowWidget::OnDestroy() {
    TriggerMgr::RemoveTrigger(Mgr::ItemRainbowKeyChange, Listener<&RainbowKeyShowWidget::ItemRainbowKeyRefresh>(this));
}
void Dialog::RainbowKeyShowWidget::ItemRainbowKeyRefresh() { set_text(label.get(), Held(Special::IsRainbowKey)); }

// Furniture coins -----------------------------------------------------------

void Dialog::FurnitureCoinWidget::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("label", label); }
void Dialog::FurnitureCoinWidget::Awake() {
    TriggerMgr::AddTrigger(Mgr::ItemFurnitureCoinChange, Listener<&FurnitureCoinWidget::Refresh>(this));
    Refresh();
}
void Dialog::FurnitureCoinWidget::OnDestroy() {
    TriggerMgr::RemoveTrigger(Mgr::ItemFurnitureCoinChange, Listener<&FurnitureCoinWidget::Refresh>(this));
}
// Rolls as gold and crystal do, with a roll_ of its own, so counters never cancel each other's
// tweens.
void Dialog::FurnitureCoinWidget::Refresh() { Roll(label, roll_, Special::IsFurnitureCoin); }

LAYER_REGISTER_CLASS(ECDTopWidgetDialog::CoinShowWidget);
LAYER_REGISTER_CLASS(ECDTopWidgetDialog::DiamondShowWidget);
LAYER_REGISTER_CLASS(ECDTopWidgetDialog::GoldenKeyShowWidget);
LAYER_REGISTER_CLASS(ECDTopWidgetDialog::RainbowKeyShowWidget);
LAYER_REGISTER_CLASS(ECDTopWidgetDialog::FurnitureCoinWidget);

}  // namespace layer
