#include "host/Tavu/UIEventListener.h"

#include "host/Engine.h"
#include "host/Tavu/DialogMgr.h"

namespace Tavu {

bool UIEventListener::Interactable() const {
    GameObject* g = gameObject();
    return g && !g->destroyed() && g->activeInHierarchy() && touchEnabled && !DialogMgr::Ins()->BlocksInput(g);
}

void UIEventListener::Fire(const std::vector<Handler>& handlers, const char* what) {
    // Handlers may add handlers or destroy the button: walk a copy, keep the object.
    auto keep = gameObject()->shared_from_this();
    auto copy = handlers;
    for (auto& h : copy) {
        if (gameObject()->destroyed()) return;
        Engine::Call(what, [&] { h(this); });
    }
}

bool UIEventListener::Click() {
    if (!Interactable()) return false;
    Fire(click_, "OnClick");
    return true;
}

bool UIEventListener::Press(double seconds) {
    if (!Interactable()) return false;
    Fire(press_, "OnPress");
    if (seconds >= longTouchSeconds && Interactable()) Fire(long_touch_, "OnLongTouch");
    if (Interactable()) Fire(release_, "OnRelease");
    return true;
}

bool UIEventListener::TouchDown() {
    if (!Interactable()) return false;
    Fire(press_, "OnPress");
    return true;
}

bool UIEventListener::TouchLong() {
    if (!Interactable()) return false;
    Fire(long_touch_, "OnLongTouch");
    return true;
}

// A release reaches the handlers even when the button was disabled while held
// (a selector that reached its bound), so a repeat always ends.
bool UIEventListener::TouchUp() {
    GameObject* g = gameObject();
    if (!g || g->destroyed()) return false;
    Fire(release_, "OnRelease");
    return true;
}

}  // namespace Tavu
