/*
 * Connects a name plate's outlets to a replaceable handler. Taps and gold changes are passed to
 * the current handler, which writes back into this widget through its Widget pointer. Attaching
 * sets that pointer and letting go clears it, so the two sides stay in step.
 */
#include "system/ComWidget/LeveledNameWidget.h"

#include "prepare_require/ModuleLoader.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
// Adding and removing both build the callback here, so the removal names the same method and
// widget as the registration.
TriggerMgr::Callback GoldOf(LeveledNameWidget* w) {
    return TriggerMgr::Callback::Bind<&LeveledNameWidget::OnGoldChange>(w);
}
}  // namespace

void LeveledNameWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_name", text_name);
    b.Element("btn_lvUp", btn_lvUp);
    b.Element("img_button", img_button);
    b.Node("tip_lvUp", tip_lvUp);
}

void LeveledNameWidget::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::ItemGoldChange, GoldOf(this));
    if (btn_lvUp) btn_lvUp->OnClick([this](Tavu::UIEventListener*) { OnBtnClick(); });
}

void LeveledNameWidget::OnDestroy() {
    Release();
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::ItemGoldChange, GoldOf(this));
}

// The handler no longer drives this widget, so one kept elsewhere cannot
// reach it after it has gone.
void LeveledNameWidget::Release() {
    // A handler since attached to another widget points there, and that link must survive.
    if (handler && handler->Widget == this) handler->Widget = nullptr;
    handler.reset();
}

void LeveledNameWidget::LeveledNameWidgetInit(std::shared_ptr<LeveledNameHandler> next) {
    // The same handler given again is not released, only refreshed.
    if (next == handler) {
        if (!handler) return;
    } else {
        Release();
        handler = std::move(next);
        if (!handler) return;
    }
    // The local copy keeps the handler alive if one of its hooks makes this widget take another.
    std::shared_ptr<LeveledNameHandler> keep = handler;
    keep->Widget = this;
    keep->RefreshBtnShow();
    keep->RefreshLabelShow();
}

void LeveledNameWidget::OnBtnClick() {
    if (std::shared_ptr<LeveledNameHandler> keep = handler; keep && keep->CanShow()) keep->OnBtnClick();
}

void LeveledNameWidget::RefreshBtnShow() {
    if (std::shared_ptr<LeveledNameHandler> keep = handler) keep->RefreshBtnShow();
}

LAYER_REGISTER_CLASS(LeveledNameWidget);

LAYER_MODULE("system/ComWidget/LeveledNameWidget", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
