/*
 * Shows one item in one of two panels, chosen by PanelType. The dialog's OnShowView stores the
 * arguments and passes them to the chosen panel, OnPreOpen writes them into the widgets, and
 * OnHideView clears them, so OnShowView has to come before OnPreOpen. The deal panel extends the
 * description panel and runs the base step first each time. Its selector reports every new count
 * to OnValueChange, which updates the total, and the button hands the current count to the
 * caller's callback.
 */
#include "system/CommonView/StuffInfoDialog.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComWidget/NumSelectWidget.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/CommonView/DealPrice.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

// ---------------------------------------------------------------------------
// Description panel

void StuffInfoDialog::StuffDesPanel::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("stuff", stuff);
    b.Element("name", name);
    b.Element("type", type);
    b.Element("context", context);
    b.Element("description", description);
    // The panel's own root, which the dialog switches on or off to show or hide the whole panel.
    bindingObj = b.root()->SelfRef();
}

StuffSketchItem* StuffInfoDialog::StuffDesPanel::Card() const { return Tavu::BoundOn<StuffSketchItem>(stuff.get()); }

void StuffInfoDialog::StuffDesPanel::OnShowView(const Args& args) {
    // Only stores data; the widgets are written in OnPreOpen. The row stays null when the id is
    // not in the table.
    ItemCfg = _cfg.get_item(args.itemId);
    Num = args.count;
}

void StuffInfoDialog::StuffDesPanel::OnHideView() {
    // The panel object is reused, so the old item is dropped; an OnPreOpen without a new
    // OnShowView then draws no item.
    ItemCfg = nullptr;
    Num = 0;
}

void StuffInfoDialog::StuffDesPanel::OnPreOpen() {
    // Returns from the description part only: the deal panel goes on with its own widgets after
    // this.
    if (!ItemCfg) return;
    if (StuffSketchItem* card = Card(); card && card->handler) card->handler->ItemCfgRefresh(ItemCfg->id()).CountShow(Num);
    set_text(name.get(), ItemCfg->name());
    set_text(type.get(), ItemCfg->type_desc());
    set_text(context.get(), ItemCfg->use());
    set_text(description.get(), ItemCfg->desc());
}

// ---------------------------------------------------------------------------
// Deal panel

void StuffInfoDialog::StuffDealPanel::DeclareOutlets(Tavu::OutletBinder& b) {
    // The base binds the shared names, so the deal layout needs its own stuff, name, type, context
    // and description nodes.
    StuffDesPanel::DeclareOutlets(b);
    b.Element("text_sub_type", text_sub_type);
    b.Element("img_sub_type", img_sub_type);
    b.Element("coinIcon", coinIcon);
    b.Element("coinNum", coinNum);
    b.Element("sellBtn", sellBtn);
    b.Element("text_btn", text_btn);
    b.Node("numSelectWidget", numSelectWidget);
}

// The panel lives as long as its dialog instance: the press is wired once.
void StuffInfoDialog::StuffDealPanel::Awake() {
    // OnDeal reads Callback at the time of the press, so this one handler serves each later
    // opening.
    if (sellBtn) sellBtn->OnClick([this](Tavu::UIEventListener*) { OnDeal(); });
}

NumSelectWidget* StuffInfoDialog::StuffDealPanel::Selector() const { return Tavu::BoundOn<NumSelectWidget>(numSelectWidget.get()); }

void StuffInfoDialog::StuffDealPanel::OnShowView(const Args& args) {
    StuffDesPanel::OnShowView(args);
    IconID = args.IconID;
    Price = args.Price;
    Callback = args.Callback;
    BtnText = args.BtnText;
    Limit = args.Limit;
    MaxSelect = args.MaxSelect;
}

void StuffInfoDialog::StuffDealPanel::OnHideView() {
    StuffDesPanel::OnHideView();
    IconID = 0;
    Price = 0;
    // Also releases whatever the caller's function had captured.
    Callback = nullptr;
    BtnText.clear();
    Limit = false;
    MaxSelect.reset();
}

void StuffInfoDialog::StuffDealPanel::OnPreOpen() {
    StuffDesPanel::OnPreOpen();
    if (const cfg_gen::item_row* coin = _cfg.get_item(IconID)) set_image_add_png(coinIcon.get(), coin->icon());
    set_text(text_btn.get(), BtnText);
    if (img_sub_type) img_sub_type->gameObject()->SetActive(Limit);
    // Limit governs the label alone. With MaxSelect 20 it ends in 20; with no bound the number is
    // left out. The selector below gets MaxSelect whether or not Limit is set.
    if (Limit) set_text(text_sub_type.get(), "限购:" + (MaxSelect ? std::to_string(*MaxSelect) : std::string()));
    if (NumSelectWidget* selector = Selector())
        selector->NumSelectInit(
            1, [this](std::int64_t change, std::int64_t value) { OnValueChange(change, value); }, MaxSelect, 0, 1);
}

void StuffInfoDialog::StuffDealPanel::OnValueChange(std::int64_t, std::int64_t value) {
    // A count of 0 turns the button's touch off, which keeps OnDeal from being pressed with
    // nothing chosen.
    if (sellBtn) sellBtn->touchEnabled = value > 0;
    // Worked out from the whole count, not from the change, so a fractional Price cannot build up
    // rounding errors from step to step.
    set_text(coinNum.get(), std::to_string(DealTotal(value, Price)));
}

void StuffInfoDialog::StuffDealPanel::OnDeal() {
    NumSelectWidget* selector = Selector();
    // The press does nothing without a callback, a selector or a chosen count. The dialog does not
    // close itself here.
    if (Callback && selector && selector->CurNum) Callback(*selector->CurNum);
}

// ---------------------------------------------------------------------------
// Dialog

void StuffInfoDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Script("stuffDesPanel", stuffDesPanel);
    b.Script("stuffDealPanel", stuffDealPanel);
}

StuffInfoDialog::StuffDesPanel* StuffInfoDialog::ShownPanel() const {
    // An empty PanelType equals neither constant, so a hidden dialog yields null. The result is a
    // base pointer, and the virtual calls on it reach the deal panel's overrides.
    if (PanelType == DescPanel) return stuffDesPanel;
    if (PanelType == DealPanel) return stuffDealPanel;
    return nullptr;
}

void StuffInfoDialog::OnShowView(const ViewArgs& args) {
    // Reopening without arguments falls back on the last ones stored in shown.
    if (const Args* a = args.As<Args>()) {
        shown = *a;
        hasArgs_ = true;
    }
    if (!hasArgs_ || shown.PanelType == 0) {
        LogError("params is error. not set panelType");
        return;
    }
    PanelType = shown.PanelType;
    // Both are hidden first, because the previous opening may have used the other panel.
    if (stuffDesPanel) SetShown(stuffDesPanel->bindingObj, false);
    if (stuffDealPanel) SetShown(stuffDealPanel->bindingObj, false);
    if (StuffDesPanel* panel = ShownPanel()) {
        SetShown(panel->bindingObj, true);
        panel->OnShowView(shown);
    }
}

void StuffInfoDialog::OnPreOpen() {
    if (StuffDesPanel* panel = ShownPanel()) panel->OnPreOpen();
}

void StuffInfoDialog::OnHideView(const ViewArgs&) {
    if (StuffDesPanel* panel = ShownPanel()) panel->OnHideView();
    // Reset last, since ShownPanel needs the type to find the panel to clear. The stored arguments
    // stay for a reopening.
    PanelType.reset();
}

LAYER_REGISTER_CLASS(StuffInfoDialog);
LAYER_REGISTER_CLASS(StuffInfoDialog::StuffDesPanel);
LAYER_REGISTER_CLASS(StuffInfoDialog::StuffDealPanel);

LAYER_MODULE("system/CommonView/StuffInfoDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
