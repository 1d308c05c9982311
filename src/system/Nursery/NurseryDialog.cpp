/*
 * Connects the roster's controls to NurseryController. Each control stores one criterion there,
 * and Refresh then sizes the scroll list from the resulting keys. Awake starts the controller and
 * sets the order; Start chooses the tab and then the sort mode, which completes the criteria the
 * first list needs. Growth triggers come back as a redraw of one cell after a level-up, or a full
 * rebuild after an evolution.
 */
#include "system/Nursery/NurseryDialog.h"

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/ComWidget/ElfCardItem.h"
#include "system/ComWidget/ToggleGroup.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Nursery/NurseryController.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
using Trigger = Enum::TriggerMgr;
// Made by a helper so that OnDestroy removes the same binding that Awake added.
TriggerMgr::Callback LevelUpListener(NurseryDialog* d) { return TriggerMgr::Callback::Bind<&NurseryDialog::ElfLevelUp>(d); }
TriggerMgr::Callback EvolutionListener(NurseryDialog* d) {
    return TriggerMgr::Callback::Bind<&NurseryDialog::ElfEvolution>(d);
}
}  // namespace

void NurseryDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("btn_back", btn_back);
    b.Element("scrollview", scrollview);
    b.Element("scrollbar", scrollbar);
    b.Script("ctl_page_togglegroup", ctl_page_togglegroup, Tavu::BinderKind::ScriptController);
    tabs_ = Tavu::BoundRef<ToggleGroup>(ctl_page_togglegroup);
    b.Element("btn_order", btn_order);
    b.Element("filter", filter);
    b.Node("rt_tip", rt_tip);
    b.Element("btn_goto", btn_goto);
}

ToggleGroup* NurseryDialog::Tabs() const { return tabs_.get(); }

// A layout without the button counts as not selected, so larger keys come first.
bool NurseryDialog::OrderOfButton() const { return !(btn_order && btn_order->Selected()); }

void NurseryDialog::Awake() {
    ChainDialog::Awake();
    TriggerMgr::AddTrigger(Trigger::NurseryElfLevelUp, LevelUpListener(this));
    TriggerMgr::AddTrigger(Trigger::NurseryElfEvolution, EvolutionListener(this));
    // Has to precede the order call, because the controller's Awake clears every criterion.
    NurseryController::Awake();
    NurseryController::ElfsSortOrder(OrderOfButton());

    if (btn_back) btn_back->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnBack(); }));
    if (btn_goto) btn_goto->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnGoto(); }));
    if (btn_order) btn_order->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnOrder(); }));
    if (filter) {
        filter->ClearOptions();
        if (GameData::GameDefine) filter->AddOptions(GameData::GameDefine->ElfsFilterOptions);
        // The watched lifetime makes a change that arrives after the dialog has gone do nothing.
        filter->OnValueChanged([this, life = WatchLifetime()](int index) {
            if (!life.expired()) OnFilter(index);
        });
    }
    if (scrollview) {
        scrollview->listId = ElfCardItemScroll::NurseryDialog;
        // Starts with no cells; Refresh sets the count once a list exists.
        scrollview->SetListItemCount(0);
    }
    TieGridAndBar();
    if (ToggleGroup* tabs = Tabs()) tabs->Register(ToggleGroup::Callback::Bind<&NurseryDialog::Switch>(this));
}

void NurseryDialog::TieGridAndBar() {
    if (!scrollview || !scrollbar) return;
    // The listeners capture these references instead of the dialog, and each checks its target
    // before moving it.
    Tavu::Ref<Tavu::Scrollbar> toBar = scrollbar;
    Tavu::Ref<Tavu::ScrollList> toGrid = scrollview;
    scrollview->AddScrollListener([toBar](Tavu::Vector2 position) {
        if (toBar) toBar->SetValue(position.y);
    });
    scrollbar->AddListener([toGrid](double value) {
        if (toGrid) toGrid->SetVerticalNormalizedPosition(value);
    });
}

// All elves first, then the drop-down's set to rarity builds the first list.
void NurseryDialog::Start() {
    ChainDialog::Start();
    if (ToggleGroup* tabs = Tabs()) tabs->On(kAllTab);
    else LogError("NurseryDialog.Start: the layout has no land tabs");
    // The drop-down counts from 0 and the modes from 1; OnFilter adds the 1 back.
    if (filter) filter->SetValue(Enum::ElfController::SortMode::Rarity - 1);
}

void NurseryDialog::OnDestroy() {
    ChainDialog::OnDestroy();
    TriggerMgr::RemoveTrigger(Trigger::NurseryElfLevelUp, LevelUpListener(this));
    TriggerMgr::RemoveTrigger(Trigger::NurseryElfEvolution, EvolutionListener(this));
    NurseryController::OnDestroy();
}

void NurseryDialog::Switch(int idx) {
    NurseryController::ElfsSortSpeciality(idx);
    Refresh();
}

void NurseryDialog::Refresh() {
    // Happens when a tab is chosen before the sort mode is set: the view stays as it is until the
    // list exists.
    if (!NurseryController::Elfs) return;
    const int count = static_cast<int>(NurseryController::Elfs->size());
    // From the start; every shown cell is filled again.
    if (scrollview) scrollview->SetListItemCount(count);
    if (rt_tip) rt_tip->SetActive(count == 0);
}

void NurseryDialog::ElfLevelUp(const Values& args) {
    const Value& key = TriggerArg(args, 0);
    if (!key.IsInteger()) return;
    const std::int64_t idx = NurseryController::GetElfIdx(static_cast<std::uint32_t>(key.AsInteger()));
    // An elf outside the current land filter has no cell to redraw.
    if (idx < 1) return;
    // Positions start at 1 and cells at 0, so position 3 redraws cell 2. When sorted by level, the
    // elf keeps its old place until the next rebuild.
    if (scrollview) scrollview->RefreshItemByItemIndex(static_cast<int>(idx - 1));
}

void NurseryDialog::ElfEvolution(const Values&) {
    // Called directly, because the criteria have not changed and the setters would return without
    // rebuilding.
    NurseryController::ResetSort();
    Refresh();
}

void NurseryDialog::OnOrder() {
    if (!btn_order) return;
    // The button is flipped first, since OrderOfButton reads its new state.
    btn_order->SetButtonSelected(!btn_order->Selected());
    NurseryController::ElfsSortOrder(OrderOfButton());
    Refresh();
}

void NurseryDialog::OnFilter(int index) {
    NurseryController::ElfsSortMode(index + 1);
    Refresh();
}

void NurseryDialog::OnBack() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<NurseryDialog>();
}

void NurseryDialog::OnGoto() {
    // Nothing after the close touches this dialog's members, so the jump does not depend on it
    // still existing.
    if (UIManager::Ins) UIManager::Ins->CloseDialog<NurseryDialog>();
    JumpController::JumpToFunc(Enum::FunctionType::FtSummon);
}

LAYER_REGISTER_CLASS(NurseryDialog);

LAYER_MODULE("system/Nursery/NurseryDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
