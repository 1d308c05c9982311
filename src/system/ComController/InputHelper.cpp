/*
 * Turns the input manager's down, move and up actions into taps on scene objects. A press stores
 * the object under the pointer, a move clears it, and a release picks again and calls the
 * listeners if both picks are the same object. The stored pick and the listener list are static,
 * so the whole program shares one gesture and one list.
 */
#include "system/ComController/InputHelper.h"

#include <functional>
#include <memory>

#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
// Kept so that Unload can hand back the same action objects that Load added.
struct Actions {
    Veltara::InputManager::Action down;
    Veltara::InputManager::MoveAction move;
    Veltara::InputManager::Action up;
};
Actions& actions() {
    static Actions a;
    return a;
}

// With nothing under the pointer the result is an empty Ref, so a press on empty space also
// overwrites an earlier pick.
Tavu::Ref<Tavu::GameObject> HitNow() {
    Tavu::GameObject* g = Veltara::RayCastTool::GetMouseCastObjFirst();
    return g ? g->SelfRef() : Tavu::Ref<Tavu::GameObject>();
}
}  // namespace

void InputHelper::OnInputDown() { obj_ = HitNow(); }

// Any movement between press and release cancels the tap, however small.
void InputHelper::OnInputMove(double, double) { obj_ = {}; }

void InputHelper::OnInputUp() {
    // A picked object destroyed since the press reads as nothing picked.
    Tavu::GameObject* picked = obj_.get();
    // Ends the gesture after a press on nothing or a move since the press.
    if (!picked) return;
    Tavu::GameObject* now = HitNow().get();
    if (now != picked) {
        obj_ = {};
        return;
    }
    // The pick is not cleared here, so PickedObject still returns the object while the listeners
    // run.
    OnClick(picked);
}

void InputHelper::OnClick(Tavu::GameObject* obj) {
    list_.Walk([&](const Callback& callback) { callback(obj); });
}

void InputHelper::Register(Callback callback) {
    // Empty callbacks are refused here, which lets OnClick call the entries without a check.
    if (!callback) {
        LogError("InputHelper.Register error : callback nil");
        return;
    }
    list_.Append(callback);
}

void InputHelper::Unregister(const Callback& callback) {
    list_.RemoveAllOf(callback.Target(), [&](const Callback& entry) { return entry == callback; });
}

void InputHelper::Load() {
    auto& input = Veltara::InputManager::Instance();
    Actions& a = actions();
    a.down = std::make_shared<const std::function<void()>>(&InputHelper::OnInputDown);
    a.move = std::make_shared<const std::function<void(double, double)>>(&InputHelper::OnInputMove);
    a.up = std::make_shared<const std::function<void()>>(&InputHelper::OnInputUp);
    input.AddDownAction(a.down);
    input.AddMoveAction(a.move);
    input.AddUpAction(a.up);
}

void InputHelper::Unload() {
    auto& input = Veltara::InputManager::Instance();
    Actions& a = actions();
    input.RemoveDownAction(a.down);
    input.RemoveMoveAction(a.move);
    input.RemoveUpAction(a.up);
    // The actions are released only after the three removals that need them.
    a = {};
    obj_ = {};
    // Listeners go too, so they have to register again after another Load.
    list_.clear();
}

}  // namespace layer

LAYER_MODULE("system/ComController/InputHelper", &layer::InputHelper::Load, &layer::InputHelper::Unload);
