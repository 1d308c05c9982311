/*
 * Lists the player's goods by tab and keeps the list in step with sales. Goods are grouped as ids
 * in GodosDic, and the scroll cells fetch their entries from that grouping by position, so it must
 * be fresh before the item count is set. Choosing a tab sets CurPage and refreshes the list. A
 * sale reply first changes the player data, then regroups and redraws. Replies that come when no
 * dialog is listening go to a late handler set at module load.
 */
#include "system/Lobby/WarehouseDialog.h"

#include "cfg_msg/item.pb.h"
#include "client/item.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

void WarehouseDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("pagePa", pagePa);
    b.Element("backBtn", backBtn);
    b.Element("bar", bar);
    b.Element("loopGrid", loopGrid);
    b.Node("rt_tip", rt_tip);
    b.Script("coinWidget", coinWidgetObj, Tavu::BinderKind::ScriptController);
    b.Script("diamondWidget", diamondWidgetObj, Tavu::BinderKind::ScriptController);
}

void WarehouseDialog::Awake() {
    ChainDialog::Awake();
    MessageMgr::Register<&WarehouseDialog::ItemSellCallback>(Enum::Opcode::G2C_ItemSell, this);
}

// Mirrors the registration in Awake, so replies stop reaching this object before it goes.
void WarehouseDialog::OnDestroy() {
    ChainDialog::OnDestroy();
    MessageMgr::Unregister<&WarehouseDialog::ItemSellCallback>(Enum::Opcode::G2C_ItemSell, this);
}

void WarehouseDialog::OnShowView(const ViewArgs&) {
    if (backBtn)
        backBtn->OnClick([](Tavu::UIEventListener*) {
            if (UIManager::Ins) UIManager::Ins->CloseDialog<WarehouseDialog>();
        });
    // The group and tab list start anew at each showing, so tabs from an earlier one do not pile
    // up.
    group_ = std::make_shared<ToggleBtnGroup>();
    PageArr.clear();
    Tavu::Transform* pages = pagePa.get();
    const int n = pages ? pages->childCount() : 0;
    // Tabs are found by name, "page1" up to the number of children. OnToggle later goes by the
    // place in PageArr, so the pages must be numbered without gaps and in store-type order.
    for (int i = 1; i <= n; ++i) {
        Tavu::Transform* page = pages->Find("page" + std::to_string(i));
        auto* toggle = page ? Tavu::BoundOn<ToggleBtn>(page->gameObject()) : nullptr;
        if (!toggle) {
            LogError("WarehouseDialog.OnShowView: no tab page" + std::to_string(i));
            continue;
        }
        toggle->AddGroup(group_);
        PageArr.push_back(toggle);
        toggle->SetToggleEvent([this](ToggleBtn* t, bool on) { OnToggle(t, on); });
    }
    if (Tavu::ScrollList* grid = loopGrid.get()) {
        // This id leads the grid's cells to the entry source that Load registers under the same
        // number.
        grid->listId = kCardContext;
        // The list stays empty until OnPreOpen switches a tab on.
        grid->SetListItemCount(0);
        // The listeners hold references to the two elements, not to the dialog, and test them at
        // each call because either may be gone by then.
        Tavu::Ref<Tavu::Scrollbar> barRef = bar;
        grid->AddScrollListener([barRef](Tavu::Vector2 p) {
            if (Tavu::Scrollbar* b = barRef.get()) b->SetValue(p.y);
        });
    }
    if (Tavu::Scrollbar* b = bar.get()) {
        Tavu::Ref<Tavu::ScrollList> gridRef = loopGrid;
        b->AddListener([gridRef](double v) {
            if (Tavu::ScrollList* g = gridRef.get()) g->SetVerticalNormalizedPosition(v);
        });
    }
    WarehouseRefreshData();
}

void WarehouseDialog::OnPreOpen() {
    // Switching the first tab on fills the list through OnToggle. Without tabs the list stays at
    // zero items.
    if (!PageArr.empty()) PageArr.front()->SetToogle(true);
}

void WarehouseDialog::OnToggle(ToggleBtn* toggle, bool on) {
    // The tab being switched off reports as well. Ignoring it keeps one change of tab to one
    // refresh.
    if (!on) return;
    // Index 0 becomes IstMaterial (1) and index 2 becomes IstOther (3). The bound of 3 keeps a
    // further tab from reaching IstMax.
    for (std::size_t i = 0; i < PageArr.size() && i < 3; ++i)
        if (PageArr[i] == toggle) CurPage = static_cast<ItemStoreType>(i + 1);
    WarehouseRefreshScroll();
}

// Goods without a configuration row belong to no tab and are left out. Without a player the groups
// end up empty.
void WarehouseDialog::WarehouseRefreshData() {
    GodosDic.clear();
    if (!GameData::Player) return;
    // The goods map is ordered by item id, so each group comes out ascending.
    for (const auto& [id, goods] : GameData::Player->GoodsDic)
        if (goods && goods->itemCfg) GodosDic[goods->itemCfg->visible()].push_back(id);
}

// The pointers belong to the player's goods map, so use them at once and do not keep them across a
// change to the goods.
std::vector<const GoodsInfo*> WarehouseDialog::CurPageGodosArr() {
    WarehouseRefreshData();
    std::vector<const GoodsInfo*> out;
    auto group = GodosDic.find(static_cast<std::int32_t>(CurPage));
    if (group == GodosDic.end() || !GameData::Player) return out;
    for (std::int32_t id : group->second) {
        auto it = GameData::Player->GoodsDic.find(id);
        if (it != GameData::Player->GoodsDic.end()) out.push_back(it->second.get());
    }
    return out;
}

// With five goods in the tab, position 1 reads index 0 and position 5 reads index 4, while 0 and 6
// give none. The amount comes from the live record, so it is current even if the grouping is
// older.
std::optional<ItemIdNumStruct> WarehouseDialog::EntryAt(int idx) const {
    auto group = GodosDic.find(static_cast<std::int32_t>(CurPage));
    if (group == GodosDic.end() || idx < 1 || idx > static_cast<int>(group->second.size()) || !GameData::Player)
        return std::nullopt;
    const std::int32_t id = group->second[static_cast<std::size_t>(idx - 1)];
    auto it = GameData::Player->GoodsDic.find(id);
    if (it == GameData::Player->GoodsDic.end() || !it->second) return std::nullopt;
    return ItemIdNumStruct(id, it->second->num);
}

void WarehouseDialog::WarehouseRefreshScroll() {
    // Counting regroups GodosDic as well, and that must come before the count is set, because the
    // cells then call EntryAt.
    const int count = static_cast<int>(CurPageGodosArr().size());
    // Setting the count binds every shown cell once.
    if (Tavu::ScrollList* grid = loopGrid.get()) grid->SetListItemCount(count);
    // Each refresh puts the bar at the same end, wherever the previous tab was scrolled.
    if (Tavu::Scrollbar* b = bar.get()) b->SetValue(1);
    if (Tavu::GameObject* tip = rt_tip.get()) tip->SetActive(count == 0);
}

void WarehouseDialog::WarehouseRefreshWidgets() {
    if (coinWidgetObj) coinWidgetObj->CoinRefresh();
    if (diamondWidgetObj) diamondWidgetObj->DiamondRefresh();
}

void WarehouseDialog::WarehouseRefreshView() {
    WarehouseRefreshScroll();
    WarehouseRefreshWidgets();
}

void WarehouseDialog::ItemSellCallback(const Veltara::G2C_ItemSell& reply) {
    DropData gains;
    // Applied before anything is redrawn. It also fills the gains from which the message takes its
    // amount: a gain of 150 gold reports 150, and no gold means no message.
    if (GameData::Player && reply.has_changedata()) GameData::Player->ChangeData(&reply.changedata(), &gains);
    if (auto gold = gains.find(Enum::ItemSpecial::IsGold); gold != gains.end() && gold->second > 0)
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::beSold), {}, {},
                                   Values{Value(gold->second)});
    WarehouseRefreshData();
    WarehouseRefreshView();
    if (UIManager::Ins) UIManager::Ins->CloseDialog("StuffInfoDialog");
}

// Static, since no dialog exists to redraw. The player data still has to take in the sale.
void WarehouseDialog::ItemSellLate(const Veltara::G2C_ItemSell& reply) {
    if (GameData::Player && reply.has_changedata()) GameData::Player->ChangeData(&reply.changedata());
}

LAYER_REGISTER_CLASS(WarehouseDialog);

namespace {
// The warehouse cells read their entry by 1-based position in the open tab;
// the refresh that fills them has just regrouped, so a cell does not regroup
// all the goods again.
std::optional<ItemIdNumStruct> WarehouseEntry(int idx) {
    // With no dialog there is no entry, so a cell bound at such a moment gets none.
    return WarehouseDialog::Ins ? WarehouseDialog::Ins->EntryAt(idx) : std::nullopt;
}

void Load() {
    StuffSketchItem::SetSource(WarehouseDialog::kCardContext, &WarehouseEntry);
    MessageMgr::SetLateHandler<&WarehouseDialog::ItemSellLate>(Enum::Opcode::G2C_ItemSell);
}
// An empty callback takes the late handler's place, so replies no longer lead into this module.
void Unload() { MessageMgr::SetLateHandler(Enum::Opcode::G2C_ItemSell, MessageMgr::Callback()); }
}  // namespace
LAYER_MODULE("system/Lobby/WarehouseDialog", &Load, &Unload);

}  // namespace layer
