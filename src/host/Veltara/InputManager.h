// The host pointer input manager. An action is removed by passing the very
// action object that was added.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Veltara {

class InputManager {
public:
    using Action = std::shared_ptr<const std::function<void()>>;
    using MoveAction = std::shared_ptr<const std::function<void(double dx, double dy)>>;
    // Gets the seconds the pointer has been held since it went down.
    using PressAction = std::shared_ptr<const std::function<void(double seconds)>>;

    static InputManager& Instance();

    void AddDownAction(Action a) { down_.push_back(std::move(a)); }
    void AddUpAction(Action a) { up_.push_back(std::move(a)); }
    void AddMoveAction(MoveAction a) { move_.push_back(std::move(a)); }
    void RemoveDownAction(const Action& a) { Remove(down_, a); }
    void RemoveUpAction(const Action& a) { Remove(up_, a); }
    void RemoveMoveAction(const MoveAction& a) { Remove(move_, a); }
    // Long-press cadence: while the pointer is down, once per host frame
    // (animation phase), from the frame after the down on, with the frame
    // time accumulated since the down. Nothing is reported at the down or
    // at the up.
    void AddLongPressAction(PressAction a) { press_.push_back(std::move(a)); }
    void RemoveLongPressAction(const PressAction& a) { Remove(press_, a); }

    // The pointer's screen position in pixels (origin bottom left). Setting
    // it also sets the canvas point QZ::ScreenPos2CanvasPos reads, so the
    // two agree.
    [[nodiscard]] Tavu::Vector3 MousePosition() const { return pointer_; }
    void SetMousePosition(const Tavu::Vector3& screen);
    [[nodiscard]] bool PointerHeld() const { return held_; }
    // Whether the last press landed where an interface object takes the
    // touch: the gesture is the interface's, so a scene drag leaves it alone.
    // Every action still hears it (a drag the interface starts, the click
    // effect of every release).
    [[nodiscard]] bool PressOnInterface() const { return press_on_interface_; }

    // Pointer events from a test or a scenario.
    void PointerDown();
    void PointerMove(double dx, double dy);
    void PointerUp();

    [[nodiscard]] std::size_t ActionCount() const {
        return down_.size() + up_.size() + move_.size() + press_.size();
    }
    void Reset();

private:
    template <typename V, typename A>
    static void Remove(V& v, const A& a) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (*it == a) {
                v.erase(it);
                return;
            }
    }
    std::vector<Action> down_, up_;
    std::vector<MoveAction> move_;
    std::vector<PressAction> press_;
    Tavu::Vector3 pointer_{};
    bool held_ = false;
    bool press_on_interface_ = false;
    class HoldClock;
    // Made once and kept for the run: it must not outlive the host's ticker
    // list at process exit.
    HoldClock* clock_ = nullptr;
    void ReportHeld(double seconds);
};

}  // namespace Veltara
