/*
 * Ties four toggles and one button to a single refresh hook. The outlets are bound by name, then
 * Awake installs the callbacks and skips whatever stayed unbound, so a partial layout still works.
 */
#include "prepare_require/Base/ControllerPannelWidget.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {

void ControllerPannelWidgetBase::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("Allbtn", Allbtn);
    b.Script("toggleFruit", toggleFruit, Tavu::BinderKind::ScriptController);
    b.Script("toggleFlower", toggleFlower, Tavu::BinderKind::ScriptController);
    b.Script("toggleGrass", toggleGrass, Tavu::BinderKind::ScriptController);
    b.Script("toggleMushroom", toggleMushroom, Tavu::BinderKind::ScriptController);
}

void ControllerPannelWidgetBase::Awake() {
    for (ToggleBtn* t : {toggleFruit, toggleFlower, toggleGrass, toggleMushroom})
        if (t) t->SetToggleEvent([this](ToggleBtn*, bool) { ControllerPannelRefresh(); });
    if (Allbtn)
        Allbtn->OnClick([this](Tavu::UIEventListener*) {
            // SetToggleShow changes the look without running ToggleEvent, so the four switches
            // lead to the one refresh below, not to one each.
            for (ToggleBtn* t : {toggleFruit, toggleFlower, toggleGrass, toggleMushroom})
                if (t) t->SetToggleShow(true);
            ControllerPannelRefresh();
        });
}

LAYER_REGISTER_CLASS(ControllerPannelWidgetBase);

LAYER_MODULE("prepare_require/Base/ControllerPannelWidget", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
