/*
 * Connects the picker's layout to the mode handler that does the real work. OnShowView takes the
 * handler, empties the list and the grid, wires the scroll bar and buttons, and only then calls
 * the handler's own OnShowView. From there the dialog's hooks and presses go through Forward,
 * which does nothing without a handler. The camera count and the dimmer are different: the
 * handler's answer decides whether the chain dialog's own behaviour runs.
 */
#include "system/CommonView/ElfSelDialog.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComWidget/ConsumptionButton.h"
#include "system/Data/GameData.h"

namespace layer {

void ElfSelDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("bar", bar);
    b.Element("loopGrid", loopGrid);
    b.Element("confirmBtn", confirmBtn);
    b.Node("ConsumptionBtn", ConsumptionBtn);
    b.Element("closBtn", closBtn);
}

ConsumptionButton* ElfSelDialog::ConsumptionBtnScriptObj() const {
    return Tavu::BoundOn<ConsumptionButton>(ConsumptionBtn.get());
}

// Entries count from 1, so idx 1 reads ElfList[0] and idx 0 gives null. The list holds keys, not
// pointers, and the elf is looked up again on each call, so an elf that has left ElfDic gives
// null.
ElfInfo* ElfSelDialog::ElfAt(int idx) const {
    if (idx < 1 || idx > static_cast<int>(ElfList.size()) || !GameData::Player) return nullptr;
    auto it = GameData::Player->ElfDic.find(ElfList[static_cast<std::size_t>(idx - 1)]);
    return it == GameData::Player->ElfDic.end() ? nullptr : it->second.get();
}

void ElfSelDialog::OnShowView(const ViewArgs& args) {
    const Args* a = args.As<Args>();
    // Arguments without a handler leave the former one in place, so a reopening can go on with the
    // same mode.
    if (a && a->handler) ModeHandler = a->handler;
    ElfList.clear();
    if (!ModeHandler) {
        // Without a mode there is no list id and nothing to pick: the
        // picker does not stay open empty.
        LogError("ElfSelDialog.OnShowView: opened without a mode handler; closing");
        if (UIManager::Ins) UIManager::Ins->CloseDialog<ElfSelDialog>();
        return;
    }
    if (loopGrid) {
        loopGrid->listId = ModeHandler->mode.value_or(0);
        // ElfList was just emptied, so the grid must hold no cells that point into the old list.
        // The mode sets the new count once it has filled the list.
        loopGrid->SetListItemCount(0);
    }
    TieGridAndBar();
    // Every showing is a new layout instance: the buttons are wired afresh.
    if (closBtn) closBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnCloseBtn(); }));
    // The confirm and the consumption button end in the same OnConfirmBtn, so a mode handles one
    // press whichever button it shows.
    if (confirmBtn) confirmBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnConfirmBtn(); }));
    if (ConsumptionButton* consume = ConsumptionBtnScriptObj()) consume->SetBtnClick([this] { OnConfirmBtn(); });
    // A lasting empty object, so both branches below yield a reference and the extra arguments are
    // not copied.
    static const ViewArgs none;
    Forward([&](ElfSelMode& h) { h.OnShowView(h, a ? a->extra : none); });
}

// Ties the two both ways: scrolling the grid moves the bar, and moving the bar scrolls the grid.
// Nothing is tied unless both exist.
void ElfSelDialog::TieGridAndBar() {
    if (!loopGrid || !bar) return;
    // The listeners capture these references by value and not the dialog, and test them at each
    // call, as either object may be gone by then.
    Tavu::Ref<Tavu::Scrollbar> toBar = bar;
    Tavu::Ref<Tavu::ScrollList> toGrid = loopGrid;
    loopGrid->AddScrollListener([toBar](Tavu::Vector2 position) {
        if (toBar) toBar->SetValue(position.y);
    });
    bar->AddListener([toGrid](double value) {
        if (toGrid) toGrid->SetVerticalNormalizedPosition(value);
    });
}

void ElfSelDialog::OnUpdateView(double dt) {
    Forward([dt](ElfSelMode& h) { h.OnUpdateView(dt); });
}
void ElfSelDialog::OnHideView(const ViewArgs& args) {
    Forward([&](ElfSelMode& h) { h.OnHideView(args); });
}
void ElfSelDialog::OnPreOpen() {
    Forward([](ElfSelMode& h) { h.OnPreOpen(); });
}
void ElfSelDialog::OnAftOpen() {
    Forward([](ElfSelMode& h) { h.OnAftOpen(); });
}
void ElfSelDialog::OnPreClose() {
    Forward([](ElfSelMode& h) { h.OnPreClose(); });
}
void ElfSelDialog::OnAftClose() {
    Forward([](ElfSelMode& h) { h.OnAftClose(); });
}
void ElfSelDialog::OnLoseFocus() {
    Forward([](ElfSelMode& h) { h.OnLoseFocus(); });
}
void ElfSelDialog::OnRegainFocus() {
    Forward([](ElfSelMode& h) { h.OnRegainFocus(); });
}
void ElfSelDialog::OnElfSelect(int SelIdx) {
    Forward([SelIdx](ElfSelMode& h) { h.OnElfSelect(SelIdx); });
}
void ElfSelDialog::OnElfUnSelect(int unSelIdx) {
    Forward([unSelIdx](ElfSelMode& h) { h.OnElfUnSelect(unSelIdx); });
}

// Without a handler (the opening that closes again) the dialog's defaults serve.
void ElfSelDialog::OnBgClick() {
    if (!ModeHandler) return ChainDialog::OnBgClick();
    Forward([](ElfSelMode& h) { h.OnBgClick(); });
}
// With no handler, Forward would swallow the press and leave the button dead, so it is treated as
// a tap on the background.
void ElfSelDialog::OnCloseBtn() {
    if (!ModeHandler) return ChainDialog::OnBgClick();
    Forward([](ElfSelMode& h) { h.OnCloseBtn(); });
}
void ElfSelDialog::OnConfirmBtn() {
    if (!ModeHandler) return ChainDialog::OnBgClick();
    Forward([](ElfSelMode& h) { h.OnConfirmBtn(); });
}

void ElfSelDialog::CameraMoveFlag(bool add) {
    // Forward returns nothing, and here the answer is needed, so the handler is held by hand for
    // the call.
    std::shared_ptr<ElfSelMode> handler = ModeHandler;
    // Having an answer is what counts, not its value: false also skips the chain dialog's
    // counting. The mode should answer alike for add true and false, or the count is raised
    // without being lowered.
    if (handler && handler->CameraMoveFlag(add).has_value()) return;
    ChainDialog::CameraMoveFlag(add);
}

// A mode may switch the dimmer off, not change it.
BgSettingsInfo ElfSelDialog::BgSettingsOwn(bool isOpen) {
    std::shared_ptr<ElfSelMode> handler = ModeHandler;
    // Here too an answer of false counts as an answer and gives the empty settings.
    if (handler && handler->BgSettings(isOpen).has_value()) return {};
    return ChainDialog::BgSettingsOwn(isOpen);
}

LAYER_REGISTER_CLASS(ElfSelDialog);

LAYER_MODULE("system/CommonView/ElfSelDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
