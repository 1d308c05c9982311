/*
 * Keeps the pointer's state in one shared instance and hands its events to the registered actions.
 * PointerDown sets the state and starts the clock before it runs the down actions; the clock then
 * reports the growing hold time through ReportHeld until PointerUp or Reset stops it. The position
 * must be set before PointerDown, which looks up what lies under the pointer at that moment.
 */
#include "host/Veltara/InputManager.h"

#include "host/Engine.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/TimedItem.h"
#include "host/Tavu/UI/HitTest.h"

namespace Veltara {

InputManager& InputManager::Instance() {
    static InputManager m;
    return m;
}

// Counts frame time while the pointer is down and reports it every frame.
class InputManager::HoldClock : public Tavu::TimedItem {
public:
    explicit HoldClock(InputManager* owner) : owner_(owner) {}
    void Restart() {
        seconds_ = 0;
        Begin();
    }

protected:
    void Advance(double dt) override {
        if (!owner_->held_) return Stop();
        seconds_ += dt;
        // Two frames of 0.25 s report 0.25, then 0.5.
        owner_->ReportHeld(seconds_);
    }

private:
    InputManager* owner_;
    double seconds_ = 0;
};

void InputManager::SetMousePosition(const Tavu::Vector3& screen) {
    pointer_ = screen;
    Tavu::QZ::SetPointerCanvasPos(Tavu::QZ::ScreenToCanvasPos(screen));
}

void InputManager::ReportHeld(double seconds) {
    auto copy = press_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager long press", [&] { (*a)(seconds); });
}

void InputManager::Reset() {
    down_.clear();
    up_.clear();
    move_.clear();
    press_.clear();
    held_ = false;
    press_on_interface_ = false;
    pointer_ = {};
    if (clock_) clock_->Stop();
}

// Actions may add or remove actions: each event walks a copy.
void InputManager::PointerDown() {
    held_ = true;
    press_on_interface_ = Tavu::UI::HitTest::PointerOverInterface();
    if (!clock_) clock_ = new HoldClock(this);
    clock_->Restart();
    auto copy = down_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager down", [&] { (*a)(); });
}

void InputManager::PointerMove(double dx, double dy) {
    auto copy = move_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager move", [&] { (*a)(dx, dy); });
}

void InputManager::PointerUp() {
    // Cleared before the up actions run, so PointerHeld() is already false inside them;
    // press_on_interface_ stays, so they can still ask where the press began.
    held_ = false;
    if (clock_) clock_->Stop();
    auto copy = up_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager up", [&] { (*a)(); });
}

}  // namespace Veltara
