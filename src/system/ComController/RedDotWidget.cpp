/*
 * Draws a badge from the count that RedDotController gives for one function id. The prefab
 * supplies the id and an optional fixed text, Awake subscribes to refresh events, Start draws the
 * first state and Trigger redraws when an event names this id.
 */
#include "system/ComController/RedDotWidget.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ComController/RedDotController.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

void RedDotWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text", text);
    int id = 0;
    b.Value("ID", id);
    ID = id;
    b.Value("Type", Type);
}

void RedDotWidget::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::RedDotRefresh, TriggerMgr::Callback::Bind<&RedDotWidget::Trigger>(this));
}

void RedDotWidget::Start() { Refresh(); }

void RedDotWidget::OnDestroy() {
    // Must name the same method and object as in Awake, or the trigger would keep calling a
    // destroyed widget.
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::RedDotRefresh, TriggerMgr::Callback::Bind<&RedDotWidget::Trigger>(this));
}

void RedDotWidget::Trigger(const Values& args) {
    const Value& id = TriggerArg(args, 0);
    if (id.IsNumber() && id.AsNumber() == ID) Refresh();
}

void RedDotWidget::Refresh() {
    const int n = RedDotController::GetDotNum(ID);
    std::string shown;
    // A count of 0 leaves the text empty, which hides the badge even when Type is set. A count of
    // 3 shows "3", or Type if there is one.
    if (n != 0) shown = Type.empty() ? IntegerText(n) : Type;
    Tavu::QZ::SetText(text.get(), shown);
    if (sceneObject) sceneObject->SetActive(!shown.empty());
}

LAYER_REGISTER_CLASS(RedDotWidget);

LAYER_MODULE("system/ComController/RedDotWidget", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
