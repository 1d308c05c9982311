/*
 * Shows an item with its held count and the list of functions its config row links to, each with a
 * button that jumps there. OnShowView stores the item id, and Start reads it to fill the card and
 * the rows, so the id has to be set before Start. The rows are fixed children of the layout,
 * collected in Awake; unused ones are hidden and both boxes shrink to match. A jump closes the
 * dialog by way of the UI manager.
 */
#include "system/CommonView/UIItemAccessDialog.h"

#include "cfg_msg/func.pb.h"
#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ComController/JumpController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_presentation.h"

namespace layer {


// ---------------------------------------------------------------------------
// Way row

void ItemAccessWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_name", text_name);
    b.Element("img_icon", img_icon);
    b.Element("btn_goto", btn_goto);
}

// Not held back by the dialog's open clip: it acts once the row is filled.
void ItemAccessWidget::Awake() {
    if (btn_goto) btn_goto->OnClick([this](Tavu::UIEventListener*) { OnGoto(); });
}

void ItemAccessWidget::ItemAccessInit(std::int64_t funcId) {
    const cfg_gen::func_row* row = _cfg.get_func(funcId);
    // An id with no row sets nothing. GotoID stays empty on a fresh row, and OnGoto takes that as
    // no target.
    if (!row) return;
    GotoID = funcId;
    set_text(text_name.get(), row->name());
    set_image_add_png(img_icon.get(), row->icon());
}

void ItemAccessWidget::OnGoto() {
    if (!GotoID) return;
    const std::int64_t target = *GotoID;  // the row goes with the dialog
    if (UIManager::Ins) UIManager::Ins->CloseDialog<UIItemAccessDialog>();
    TriggerMgr::Trigger(Enum::TriggerMgr::JumpToBegin);
    if (UIManager::Ins) UIManager::Ins->ClearAllLink();
    // The jump comes last, so that clearing the links cannot sweep away what it opens.
    JumpController::JumpToFunc(target);
}

// ---------------------------------------------------------------------------
// Dialog

void UIItemAccessDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("envoy_item", envoy_item);
    b.Element("text_name", text_name);
    b.Element("text_type", text_type);
    b.Node("group_ways", group_ways);
    b.Node("rt_base", rt_base);
    b.Node("rt_access", rt_access);
    b.Element("btn_click", btn_click);
    // The two box heights are for the layout with all its rows visible; Start subtracts the hidden
    // ones.
    b.Value("baseHeight", baseHeight);
    b.Value("accessHeight", accessHeight);
    b.Value("itemHeight", itemHeight);
}

void UIItemAccessDialog::Awake() {
    UIDialog::Awake();
    ways.clear();
    // Child order matters: the i-th child shows the i-th systemid of the item.
    if (group_ways)
        for (int i = 0; i < group_ways->childCount(); ++i) ways.push_back(group_ways->GetChild(i)->gameObject()->SelfRef());
    if (btn_click)
        btn_click->OnClick([](Tavu::UIEventListener*) {
            if (UIManager::Ins) UIManager::Ins->CloseDialog<UIItemAccessDialog>();
        });
}

void UIItemAccessDialog::OnShowView(const ViewArgs& args) {
    // Opening without an id keeps the one already stored.
    if (const Args* id = args.As<Args>()) CfgID = *id;
}

StuffSketchItem* UIItemAccessDialog::Card() const { return Tavu::BoundOn<StuffSketchItem>(envoy_item.get()); }

ItemAccessWidget* UIItemAccessDialog::Way(std::size_t i) const {
    // Null for an index past the last row, as well as for a child without the widget.
    return i < ways.size() ? Tavu::BoundOn<ItemAccessWidget>(ways[i].get()) : nullptr;
}

void UIItemAccessDialog::Start() {
    UIDialog::Start();
    const cfg_gen::item_row* row = CfgID ? _cfg.get_item(*CfgID) : nullptr;
    // With no id or an unknown one, the texts, rows and heights stay as they are.
    if (!row) return;
    set_text(text_name.get(), row->name());
    set_text(text_type.get(), row->type_desc());
    if (StuffSketchItem* card = Card(); card && card->handler)
        card->handler->ItemCfgRefresh(row->id()).CountShow(GameData::Player ? GameData::Player->GetGoodsNum(row->id()) : 0);
    const std::size_t n = static_cast<std::size_t>(row->systemid_size());
    int hidden = 0;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        Tavu::GameObject* g = ways[i].get();
        if (!g) continue;
        // Functions beyond the number of rows are not shown: 4 rows and 6 ids use the first 4.
        const bool shown = i < n;
        g->SetActive(shown);
        if (shown) {
            if (ItemAccessWidget* way = Way(i)) way->ItemAccessInit(row->systemid(static_cast<int>(i)));
        } else {
            ++hidden;
        }
    }
    // Computed from the stored full height, not the current size, so running it again cannot
    // shrink the box twice. With height 600, row height 80 and 3 of 4 rows hidden, it becomes 600
    // - 240 = 360.
    if (rt_base) rt_base->sizeDelta.y = baseHeight - hidden * itemHeight;
    if (rt_access) rt_access->sizeDelta.y = accessHeight - hidden * itemHeight;
}

LAYER_REGISTER_CLASS(ItemAccessWidget);
LAYER_REGISTER_CLASS(UIItemAccessDialog);

LAYER_MODULE("system/CommonView/UIItemAccessDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
