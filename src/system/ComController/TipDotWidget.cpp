/*
 * Shows or hides a bubble by polling RedDotController for the count of its ID. Create binds the
 * ID, Start makes the first check, and a schedule entry added in Awake repeats it until OnDestroy
 * takes the entry off.
 */
#include "system/ComController/TipDotWidget.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/RedDotController.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

TipDotWidget* TipDotWidget::Create(std::string_view path, Tavu::Transform* parent, std::int64_t funcID) {
    Tavu::GameObject* g =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, DefaultSceneObjectInfo::LayoutViewTrans);
    if (!g) return nullptr;
    auto* envoy = g->GetComponent<Tavu::ScriptEnvoy>();
    auto* widget = envoy ? dynamic_cast<TipDotWidget*>(envoy->ScriptObj()) : nullptr;
    if (!widget) {
        LogError("TipDotWidget.Create: the prefab binds no TipDotWidget:", std::string(path));
        // The object already exists in the scene, so it is destroyed before giving up.
        g->Destroy();
        return nullptr;
    }
    widget->ID = funcID;
    g->transform()->SetParent(parent);
    return widget;
}

// Only schedules: Create sets ID after the prefab is made, so the first reading of the count waits
// for Start.
void TipDotWidget::Awake() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddSchedule(ScheduleUtil::Callback::Bind<&TipDotWidget::OnUpdate>(this), kPollSeconds, 0, 0);
}

void TipDotWidget::Start() { Refresh(); }

void TipDotWidget::OnDestroy() {
    // Binds the same method and object as Awake, which is what identifies the entry to remove.
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&TipDotWidget::OnUpdate>(this));
}

void TipDotWidget::OnUpdate(double) { Refresh(); }

void TipDotWidget::Refresh() {
    if (sceneObject) sceneObject->SetActive(RedDotController::GetDotNum(ID) > 0);
}

LAYER_REGISTER_CLASS(TipDotWidget);

LAYER_MODULE("system/ComController/TipDotWidget", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
