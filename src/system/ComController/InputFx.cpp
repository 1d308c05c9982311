/*
 * Shows an effect and plays a sound when the host's input manager reports a pointer release. Load
 * wraps PlayFx in a shared action and registers it; Unload takes that same action out again.
 */
#include "system/ComController/InputFx.h"

#include <functional>
#include <memory>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

namespace {
// Holds the action between Load and Unload, since the removal is given the same object that was
// added.
Veltara::InputManager::Action& action() {
    static Veltara::InputManager::Action a;
    return a;
}
}  // namespace

void InputFx::PlayFx() {
    const Tavu::Vector3 canvas = Tavu::QZ::ScreenPos2CanvasPos();
    const LVector3 world = VeltaraTool::Canvas2WorldPos(canvas.x, canvas.y, canvas.z);
    // The effect prefab removes itself once it has played.
    if (Tavu::GameObject* fx = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
            kEffectPrefab, DefaultSceneObjectInfo::CanvasUITrans))
        fx->transform()->SetPosition(world.ToVector3());
    // Stands outside the if, so the sound plays even when no effect object was created.
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kClickSound), 1, true);
}

void InputFx::Load() {
    action() = std::make_shared<const std::function<void()>>(&InputFx::PlayFx);
    Veltara::InputManager::Instance().AddUpAction(action());
}

void InputFx::Unload() {
    Veltara::InputManager::Instance().RemoveUpAction(action());
    // Cleared after the removal, which still needs the action.
    action() = nullptr;
}

}  // namespace layer

LAYER_MODULE("system/ComController/InputFx", &layer::InputFx::Load, &layer::InputFx::Unload);
