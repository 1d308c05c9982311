// The host pointer input manager. An action is removed by passing the very
// action object that was added.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Veltara {

class InputManager {
public:
    using Action = std::shared_ptr<const std::function<void()>>;
    using MoveAction = std::shared_ptr<const std::function<void(double dx, double dy)>>;

    static InputManager& Instance();

    void AddDownAction(Action a) { down_.push_back(std::move(a)); }
    void AddUpAction(Action a) { up_.push_back(std::move(a)); }
    void AddMoveAction(MoveAction a) { move_.push_back(std::move(a)); }
    void RemoveDownAction(const Action& a) { Remove(down_, a); }
    void RemoveUpAction(const Action& a) { Remove(up_, a); }
    void RemoveMoveAction(const MoveAction& a) { Remove(move_, a); }

    // Pointer events from a test or a scenario.
    void PointerDown();
    void PointerMove(double dx, double dy);
    void PointerUp();

    [[nodiscard]] std::size_t ActionCount() const { return down_.size() + up_.size() + move_.size(); }
    void Reset() {
        down_.clear();
        up_.clear();
        move_.clear();
    }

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
};

}  // namespace Veltara
