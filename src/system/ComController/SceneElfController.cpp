/*
 * Places an elf prefab in a scene and lets a SceneElfHandler drive it. Create builds the object,
 * finds the controller bound to it and passes it the handler; SceneElfRefresh then connects the
 * two and draws the elf. After that the controller forwards its start, scheduled updates and
 * destruction to the handler it holds. TransitionIndex stands apart and only records the target of
 * a transition.
 */
#include "system/ComController/SceneElfController.h"

#include "cfg_msg/fairy.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/string_builder.h"

namespace layer {

// ---------------------------------------------------------------------------
SceneElfHandler::SceneElfHandler(const ElfInfo* info) { SceneElfRefreshData(info); }

// Has to run before SceneElfRefreshView, which reads both fields. A null controller detaches the
// handler and leaves it without a skeleton.
void SceneElfHandler::Awake(SceneElfController* controller) {
    sceneElfController = controller;
    elfSkeleton = controller ? controller->elfSkeleton : Tavu::Ref<Tavu::SkeletonAnimation>();
}

// Keeps the pointer, not a copy, so the elf data must outlive its use here. The picture changes
// only when SceneElfRefreshView is called.
void SceneElfHandler::SceneElfRefreshData(const ElfInfo* info) { elfInfo = info; }

void SceneElfHandler::SceneElfRefreshView() {
    // Visibility follows the elf alone: without one the object is hidden and the rest is skipped.
    if (sceneElfController && sceneElfController->sceneObject) sceneElfController->sceneObject->SetActive(elfInfo != nullptr);
    if (!elfInfo) return;
    // Stays empty when the elf has no config row. The skeleton asset is then set to null, so a
    // previous elf's skeleton data is not kept.
    std::optional<std::int64_t> cfgId;
    if (elfInfo->Cfg)
        cfgId = elfInfo->Cfg->id();
    else
        LogError("SceneElfHandler.SceneElfRefreshView: elf without a fairy row, key", elfInfo->Key);
    if (!elfSkeleton) {
        LogError("SceneElfHandler.SceneElfRefreshView: no skeleton");
        return;
    }
    // The asset goes in before Initialize, so that the skeleton is set up from the new data.
    elfSkeleton->skeletonDataAsset = SceneElfController::GetElfSkeletonDataAsset(cfgId);
    elfSkeleton->Initialize(true);
}

std::shared_ptr<Tavu::TrackEntry> SceneElfHandler::PlaySkeletonAni(std::optional<std::string> name,
                                                                   std::optional<int> trackIndex,
                                                                   std::optional<bool> loop,
                                                                   std::optional<bool> reset) {
    Tavu::SkeletonAnimationState* state = elfSkeleton ? elfSkeleton->AnimationState() : nullptr;
    // Given only a name, this plays it on track 0 without looping or resetting; with no name it
    // asks for the animation called "empty".
    return Tavu::QZ::SkeletonPlay(state, name.value_or("empty"), trackIndex.value_or(0), loop.value_or(false),
                                  reset.value_or(false));
}

void SceneElfHandler::TurnFace(std::optional<bool> isLeft) {
    // A scale of 1 is the left-facing side and -1 mirrors it, so a missing argument counts as not
    // left.
    if (elfSkeleton) elfSkeleton->scaleX = isLeft.value_or(false) ? 1 : -1;
}

// ---------------------------------------------------------------------------
std::string SceneElfController::SkeletonDataPath(std::int64_t elfCfgId) {
    // For id 12 the path ends in "fairy/12/0_SkeletonData.asset", below the skeleton folder.
    return StringBuilder::New().write(kSkeletonFolder, "fairy/", elfCfgId, "/0_SkeletonData.asset").take();
}

std::shared_ptr<const Tavu::SkeletonData> SceneElfController::GetElfSkeletonDataAsset(
    std::optional<std::int64_t> elfCfgId) {
    if (!elfCfgId) return nullptr;
    return Tavu::QZ::GetSkeletonData(SkeletonDataPath(*elfCfgId));
}

SceneElfController* SceneElfController::Create(Tavu::Transform* parent, const LVector3& localPos,
                                               std::shared_ptr<SceneElfHandler> handler) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefab, parent);
    if (!g) return nullptr;
    g->transform()->localPosition = localPos.ToVector3();
    auto* envoy = g->GetComponent<Tavu::ScriptEnvoy>();
    // Covers both a missing envoy and a script object of another class; either way controller is
    // null and the error below is logged.
    auto* controller = envoy ? dynamic_cast<SceneElfController*>(envoy->ScriptObj()) : nullptr;
    if (!controller) {
        LogError("SceneElfController.Create: the prefab binds no SceneElfController:", std::string(kPrefab));
        return nullptr;
    }
    // Comes after the position is set, so the handler's Awake and first view refresh already see
    // the object in place.
    controller->SceneElfRefresh(std::move(handler));
    return controller;
}

void SceneElfController::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("elfSkeleton", elfSkeleton); }

void SceneElfController::Awake() {
    // Registered under this object, which is how OnDestroy finds it again. Updates can arrive
    // before a handler is set, hence the check in SceneElfControllerUpdate.
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddSchedule(ScheduleUtil::Callback::Bind<&SceneElfController::SceneElfControllerUpdate>(this));
}

void SceneElfController::Start() {
    if (handler) handler->Start();
}

void SceneElfController::SceneElfControllerUpdate() {
    if (handler) handler->OnUpdate();
}

void SceneElfController::OnDestroy() {
    // The handler gets its last call while the controller still exists; the schedule entry is then
    // removed so that no update targets a destroyed object.
    if (handler) handler->OnDestroy();
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
}

void SceneElfController::SceneElfRefresh(std::shared_ptr<SceneElfHandler> newHandler) {
    handler = std::move(newHandler);
    // A null handler simply releases the current one; the object stays as it was last drawn.
    if (!handler) return;
    // The handler may be dropped by its own hooks: keep it for the call.
    std::shared_ptr<SceneElfHandler> keep = handler;
    keep->Awake(this);
    keep->SceneElfRefreshView();
}

LAYER_REGISTER_CLASS(SceneElfController);

// ---------------------------------------------------------------------------
bool TransitionIndex::StartTransition(std::int64_t idx) {
    // The result tells the caller whether the target changed: with toIdx at 2, asking for 2 gives
    // false, while asking for 3 stores it and gives true. fromIdx is left alone here.
    if (idx == toIdx) return false;
    toIdx = idx;
    return true;
}

std::string TransitionIndex::ToString() const {
    return "from: " + IntegerText(fromIdx) + "; to: " + IntegerText(toIdx);
}

LAYER_MODULE("system/ComController/SceneElfController", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
