#include "host/Veltara/InputManager.h"

#include "host/Engine.h"

namespace Veltara {

InputManager& InputManager::Instance() {
    static InputManager m;
    return m;
}

// Actions may add or remove actions: each event walks a copy.
void InputManager::PointerDown() {
    auto copy = down_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager down", [&] { (*a)(); });
}

void InputManager::PointerMove(double dx, double dy) {
    auto copy = move_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager move", [&] { (*a)(dx, dy); });
}

void InputManager::PointerUp() {
    auto copy = up_;
    for (auto& a : copy) Tavu::Engine::Call("InputManager up", [&] { (*a)(); });
}

}  // namespace Veltara
