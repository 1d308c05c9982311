/*
 * Works out where a touch lands and passes a press, release or tap on to the handlers of the
 * object hit. The landing functions pair the hit test's topmost object with the receiver found
 * from it, and a receiver feeds TapOn or InterfacePress. A press runs Down, then MoveTo or Leave,
 * then Up.
 */
#include "Touches.h"

#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UIEventListener.h"

namespace runner {

using Tavu::UI::HitTest;

Landing LandOn(Tavu::GameObject* target) {
    Tavu::GameObject* hit = HitTest::TopOver(target);
    return {hit, HitTest::Receiver(hit)};
}

Landing LandAt(const Tavu::Vector3& screen) {
    const Tavu::Vector3 canvas = Tavu::QZ::ScreenToCanvasPos(screen);
    Tavu::GameObject* hit = HitTest::TopAt({canvas.x, canvas.y});
    return {hit, HitTest::Receiver(hit)};
}

Tavu::Vector3 ScreenPointOver(Tavu::GameObject* sceneObject) {
    const Tavu::Vector3 canvas = Tavu::QZ::SwitchPosFromSceneToUI(sceneObject->transform()->position());
    // Canvas positions count from the centre: x 250 on a canvas 1000 wide gives 0.75, so pixel 600
    // of 800.
    const Tavu::Vector2 size = Tavu::QZ::GetRealSize();
    if (size.x <= 0 || size.y <= 0) return {};
    return {(canvas.x / size.x + 0.5) * Tavu::QZ::GetScreenWidth(),
            (canvas.y / size.y + 0.5) * Tavu::QZ::GetScreenHeight(), 0};
}

bool TapOn(Tavu::GameObject* receiver) {
    if (!receiver || receiver->destroyed()) return false;
    if (auto* l = receiver->GetComponent<Tavu::UIEventListener>()) return l->Click();
    if (auto* toggle = receiver->GetComponent<Veltara::CusUIToggle>()) return toggle->Click();
    return false;
}

void InterfacePress::Down(Tavu::GameObject* receiver) {
    object_ = receiver ? receiver->SelfRef() : Tavu::Ref<Tavu::GameObject>();
    left_ = false;
    if (auto* l = receiver ? receiver->GetComponent<Tavu::UIEventListener>() : nullptr) l->TouchDown();
}

void InterfacePress::MoveTo(const Landing& at) {
    // Receivers are compared, not hits, so sliding between parts of one button is no leave. Coming
    // back does not undo a leave.
    if (object_ && at.receiver != object_.get()) Leave();
}

void InterfacePress::Leave() {
    Tavu::GameObject* g = object_.get();
    if (!g || left_) return;
    left_ = true;
    if (auto* l = g->GetComponent<Tavu::UIEventListener>()) l->TouchExit();
}

void InterfacePress::Up() {
    Tavu::GameObject* g = object_.get();
    // Cleared before the handlers run, so Active() is already false inside them.
    object_ = {};
    if (!g) return;
    if (auto* l = g->GetComponent<Tavu::UIEventListener>()) {
        if (l->Held()) l->TouchUp();
    } else if (!left_) {
        TapOn(g);
    }
}

}  // namespace runner
