/*
 * Runs the experience bar's show and passes control back to the opener when it ends. OnShowView
 * copies the arguments into shown and starts the experience widget with this dialog's own two
 * callbacks. ShowComplete comes when the widget reports the fill done, Disappear when it reports
 * itself gone. The opener's OnDisappearCallback is the one piece of state they compete for:
 * whichever path takes it empties the field, so it runs at most once per opening.
 */
#include "system/CommonView/ECDTopWidgetDialog.h"

#include <utility>

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComWidget/CurrencyShowWidgets.h"
#include "system/ComWidget/PlayerExpShowWidget.h"
#include "system/CommonView/OstrelLvUpDialog.h"

namespace layer {

namespace {
// The binder writes the script object into a raw pointer, which is then wrapped in a BoundRef;
// later uses go through get() and test for null.
template <typename T>
Tavu::BoundRef<T> Controller(Tavu::OutletBinder& b, std::string_view path) {
    T* object = nullptr;
    b.Script(path, object, Tavu::BinderKind::ScriptController);
    return Tavu::BoundRef<T>(object);
}
}  // namespace

void ECDTopWidgetDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ExpObj = Controller<PlayerExpShowWidget>(b, "Exp");
    CoinObj = Controller<CoinShowWidget>(b, "Coin");
    DiamondObj = Controller<DiamondShowWidget>(b, "Diamond");
}

void ECDTopWidgetDialog::OnShowView(const ViewArgs& args) {
    const Args* a = args.As<Args>();
    // Replaced even when no arguments came, so callbacks of an earlier opening cannot be run by
    // Refused.
    shown = a ? *a : Args{};
    if (!a) {
        LogError("ECDTopWidgetDialog.OnShowView: opened without the experience and levels to show");
        return Refused();
    }
    PlayerExpShowWidget* exp = ExpObj.get();
    if (!exp) {
        LogError("ECDTopWidgetDialog.OnShowView: the layout has no experience widget");
        return Refused();
    }
    // The lambdas hold this dialog, and read shown when they run rather than the values at the
    // start.
    const bool started = exp->PlayerExpShowWidgetOpen(
        shown.preExp, shown.preLv, shown.targetLv, shown.aftExp, shown.OnLvUpShowCallback,
        [this](Object* target) { ShowComplete(target); }, shown.target,
        [this](Object* target) { Disappear(target); });
    if (!started) Refused();
}

// A bar left open would refuse the next one, hold the camera and never call
// the opener's continuation: it closes, and the opener goes on.
void ECDTopWidgetDialog::Refused() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<ECDTopWidgetDialog>();
    // Taken out and cleared before the call, because the callback may open this dialog again and
    // fill shown anew. A moved-from std::function has no guaranteed state, hence the explicit
    // nullptr.
    Callback call = std::move(shown.OnDisappearCallback);
    shown.OnDisappearCallback = nullptr;
    if (call) call(shown.target.get());
}

void ECDTopWidgetDialog::ShowComplete(Object* target) {
    if (shown.OnShowComplete) shown.OnShowComplete(target);
    if (CoinShowWidget* coin = CoinObj.get(); coin && coin->tweener) coin->tweener->PlayBackwards();
    if (DiamondShowWidget* diamond = DiamondObj.get(); diamond && diamond->tweener) diamond->tweener->PlayBackwards();
    // From level 4 to 5 the level-up dialog takes over the callback here; from 5 to 5 it stays in
    // shown for Disappear.
    if (shown.targetLv > shown.preLv) {
        LogWarning("ECDTopWidgetDialog: the level rose, the level-up dialog opens. preLv:", shown.preLv,
                   "targetLv:", shown.targetLv);
        // The level-up dialog calls back with no target once it has closed;
        // the callback is its alone from now on.
        std::function<void()> onDisAppear;
        // Wrapped only when there is one: calling an empty std::function throws, and an empty
        // onDisAppear tells the next dialog there is nothing to run.
        if (shown.OnDisappearCallback) onDisAppear = [call = std::move(shown.OnDisappearCallback)] { call(nullptr); };
        shown.OnDisappearCallback = nullptr;
        if (UIManager::Ins)
            UIManager::Ins->OpenDialog<OstrelLvUpDialog>(
                ViewArgs::Of(OstrelLvUpDialog::Args{shown.preLv, shown.targetLv, std::move(onDisAppear)}));
    }
}

// Gone before its show ended (its layout destroyed under it): the opener
// still goes on, once.
void ECDTopWidgetDialog::OnInstanceGone(bool wasShown) {
    UIDialog::OnInstanceGone(wasShown);
    // While Retiring() holds, the callback is not run.
    if (Retiring()) return;
    Callback call = std::move(shown.OnDisappearCallback);
    shown.OnDisappearCallback = nullptr;
    if (call) call(shown.target.get());
}

void ECDTopWidgetDialog::Disappear(Object* target) {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<ECDTopWidgetDialog>();
    // The exact opposite of the test in ShowComplete, so the two never both hand on the callback.
    if (shown.targetLv <= shown.preLv) {
        LogWarning("ECDTopWidgetDialog: no level rise; the opener goes on");
        Callback call = std::move(shown.OnDisappearCallback);
        shown.OnDisappearCallback = nullptr;
        if (call) call(target);
    }
}

LAYER_REGISTER_CLASS(ECDTopWidgetDialog);

LAYER_MODULE("system/CommonView/ECDTopWidgetDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
