/*
 * Runs the common life of a shop screen. Awake subscribes to the two shop events, sizes the grid
 * from the shared goods list and links it to the scroll bar; Start draws for the first time. Later
 * events are unpacked by the listeners and passed to the virtual refresh hooks, which ignore other
 * shop types. OnDestroy drops both subscriptions.
 */
#include "system/Town/Shop/ShopBase.h"

#include "cfg_msg/npc.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Story/StoryDialogItem.h"
#include "system/Town/ShopController.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
using Trigger = Enum::TriggerMgr;
// Built from the same method and object for adding and for removing, so that the removal names the
// subscription made in Awake.
TriggerMgr::Callback RefreshListener(ShopBase* d) { return TriggerMgr::Callback::Bind<&ShopBase::OnTownShopRefresh>(d); }
TriggerMgr::Callback GoodsListener(ShopBase* d) { return TriggerMgr::Callback::Bind<&ShopBase::OnTownShopGoodsRefresh>(d); }

// An argument that is not an integer gives no value, and the listeners then drop the whole event.
std::optional<std::int64_t> IntArg(const Values& args, std::size_t i) {
    const Value& v = TriggerArg(args, i);
    if (!v.IsInteger()) return std::nullopt;
    return v.AsInteger();
}
}  // namespace

void ShopBase::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_back", btn_back);
    b.Script("script_talk", script_talk, Tavu::BinderKind::ViewEnvoy);
    // Must follow the Script call, which ties script_talk to its outlet.
    talk = Tavu::BoundRef<StoryDialogItem>(script_talk);
    b.Element("img_npc", img_npc);
    b.Element("gridview", gridview);
    b.Element("scrollbar", scrollbar);
}

void ShopBase::Awake() {
    UIDialog::Awake();
    TriggerMgr::AddTrigger(Trigger::TownShopRefresh, RefreshListener(this));
    TriggerMgr::AddTrigger(Trigger::TownShopGoodsRefresh, GoodsListener(this));
    // A plain listener: the back button works while the shop animates too.
    if (btn_back) {
        // The handler holds a copy of the class name instead of this, so it needs nothing from the
        // dialog object when it runs.
        const std::string cls(ClassName());
        btn_back->OnClick([cls](Tavu::UIEventListener*) {
            if (UIManager::Ins) UIManager::Ins->CloseDialog(cls);
        });
    }
    if (gridview) {
        // A screen without a shop type uses list id 0.
        gridview->listId = Type.value_or(0);
        gridview->SetListItemCount(static_cast<int>(ShopController::ShopGoods.size()));
    }
    TieGridAndBar();
}

// Links both directions: scrolling moves the bar, and dragging the bar scrolls the grid. Each
// handler holds its own reference and checks it, since one of the two may be gone when the other
// reports.
void ShopBase::TieGridAndBar() {
    if (!gridview || !scrollbar) return;
    Tavu::Ref<Tavu::Scrollbar> toBar = scrollbar;
    Tavu::Ref<Tavu::ScrollList> toGrid = gridview;
    gridview->AddScrollListener([toBar](Tavu::Vector2 position) {
        if (toBar) toBar->SetValue(position.y);
    });
    scrollbar->AddListener([toGrid](double value) {
        if (toGrid) toGrid->SetVerticalNormalizedPosition(value);
    });
}

void ShopBase::OnPreOpen() {
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
}

void ShopBase::Start() {
    UIDialog::Start();
    Refresh();
}

void ShopBase::OnPreClose() {
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
}

void ShopBase::OnDestroy() {
    UIDialog::OnDestroy();
    // Both subscriptions hold a plain pointer to this dialog, so they must not outlive it.
    TriggerMgr::RemoveTrigger(Trigger::TownShopRefresh, RefreshListener(this));
    TriggerMgr::RemoveTrigger(Trigger::TownShopGoodsRefresh, GoodsListener(this));
}

void ShopBase::Refresh() {
    if (gridview) gridview->RefreshAllShownItem();
    StoryDialogItem* bubble = talk.get();
    // Without a shopkeeper line only the bubble is hidden; the picture is left as it is.
    if (!NpcDialog) {
        if (bubble && bubble->sceneObject) bubble->sceneObject->SetActive(false);
        return;
    }
    if (NpcDialog->role) {
        if (const cfg_gen::npc_row* npc = _cfg.get_npc(*NpcDialog->role))
            Tavu::QZ::SetImage(img_npc.get(), npc->draw());
    }
    if (bubble) bubble->Refresh(1, &*NpcDialog, nullptr, true);
}

void ShopBase::RefreshShop(std::int32_t type) {
    if (!Type || type != *Type) return;
    // Sorting comes before the redraw because cells look up their goods by position in the shared
    // list.
    ShopController::SortShopGoods(type);
    Refresh();
}

void ShopBase::RefreshShopGoods(std::int32_t type, int index0) {
    // The list is not sorted here, so the position named by the event still points at the same
    // goods.
    if (!Type || type != *Type) return;
    if (gridview) gridview->RefreshItemByItemIndex(index0);
}

BgSettingsInfo ShopBase::BgSettings(bool isOpen) { return DimmerSettings(isOpen, true); }

void ShopBase::OnTownShopRefresh(const Values& args) {
    if (const auto type = IntArg(args, 0)) RefreshShop(static_cast<std::int32_t>(*type));
}

void ShopBase::OnTownShopGoodsRefresh(const Values& args) {
    const auto type = IntArg(args, 0);
    const auto index = IntArg(args, 1);
    if (type && index) RefreshShopGoods(static_cast<std::int32_t>(*type), static_cast<int>(*index));
}

LAYER_MODULE("system/Town/Shop/ShopBase", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
