#include "host/Tavu/UIEventListener.h"

#include "host/Engine.h"
#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/TimedItem.h"
#include "host/Tavu/UI/CanvasGroup.h"

namespace Tavu {

// Counts the frame time of a press; ticks only while a press waits for its
// long touch.
class UIEventListener::HoldClock : public TimedItem {
public:
    explicit HoldClock(UIEventListener* owner) : owner_(owner) {}

protected:
    void Advance(double dt) override { owner_->AdvanceHold(dt); }

private:
    UIEventListener* owner_;
};

UIEventListener::UIEventListener() : clock_(std::make_unique<HoldClock>(this)) {}
UIEventListener::~UIEventListener() = default;

bool UIEventListener::Interactable() const {
    GameObject* g = gameObject();
    return g && !g->destroyed() && g->activeInHierarchy() && touchEnabled && !DialogMgr::Ins()->BlocksInput(g) &&
           UI::CanvasGroup::TakesTouches(g);
}

// Each input is one call into the layer: objects its handlers destroy (this
// button among them) are released only once the whole input has run, so the
// listener never reads itself after a handler freed it.
void UIEventListener::Input(const char* what, const std::function<void()>& body) {
    auto keep = gameObject()->shared_from_this();
    Engine::Call(what, body);
}

void UIEventListener::Fire(const std::vector<Handler>& handlers, const char* what) {
    // Handlers may add handlers or destroy the button: walk a copy.
    auto copy = handlers;
    for (auto& h : copy) {
        if (gameObject()->destroyed()) return;
        Engine::Call(what, [&] { h(this); });
    }
}

void UIEventListener::FireLongTouch() {
    StopHold();
    Input("OnLongTouch", [this] {
        auto copy = long_touch_;
        bool ran = false;
        for (auto& h : copy) {
            if (gameObject()->destroyed()) break;
            Engine::Call("OnLongTouch", [&] { ran = h(this) || ran; });
        }
        long_answer_ = ran;
    });
}

void UIEventListener::StopHold() { clock_->Stop(); }

void UIEventListener::AdvanceHold(double dt) {
    if (!held_ || exited_) return StopHold();
    // A button disabled or hidden while held gets no long touch.
    if (!Interactable()) return StopHold();
    held_seconds_ += dt;
    // Frame times add up with a binary error: 30 frames of 1/60 s are half a second.
    constexpr double kSlack = 1e-9;
    if (held_seconds_ + kSlack >= longTouchSeconds) FireLongTouch();
}

bool UIEventListener::Click() {
    if (!Interactable()) return false;
    Input("OnClick", [this] { Fire(click_, "OnClick"); });
    return true;
}

bool UIEventListener::Press(double seconds) {
    if (!Interactable()) return false;
    Input("OnPress", [this, seconds] {
        Down();
        if (seconds + 1e-9 >= longTouchSeconds && held_ && Interactable()) FireLongTouch();
        if (!gameObject()->destroyed()) Up();
    });
    return true;
}

void UIEventListener::Down() {
    held_ = true;
    exited_ = false;
    held_seconds_ = 0;
    long_answer_.reset();
    clock_->Begin();
    Fire(press_, "OnPress");
}

void UIEventListener::Up() {
    const bool clicks = held_ && !exited_ && !long_answer_.value_or(false);
    held_ = false;
    exited_ = false;
    StopHold();
    Fire(release_, "OnRelease");
    if (clicks && Interactable()) Fire(click_, "OnClick");
}

bool UIEventListener::TouchDown() {
    if (!Interactable()) return false;
    Input("OnPress", [this] { Down(); });
    return true;
}

bool UIEventListener::TouchLong() {
    if (!Interactable()) return false;
    FireLongTouch();
    return true;
}

bool UIEventListener::TouchExit() {
    GameObject* g = gameObject();
    if (!g || g->destroyed() || !held_ || exited_) return false;
    exited_ = true;
    StopHold();
    Input("OnMouseExit", [this] { Fire(exit_, "OnMouseExit"); });
    return true;
}

// A release reaches the handlers even when the button was disabled while held
// (a selector that reached its bound), so a repeat always ends.
bool UIEventListener::TouchUp() {
    GameObject* g = gameObject();
    if (!g || g->destroyed()) return false;
    Input("OnRelease", [this] { Up(); });
    return true;
}

void UIEventListener::OnHostDisable() {
    if (held_) exited_ = true;
    StopHold();
}
void UIEventListener::OnHostDestroy() { StopHold(); }

}  // namespace Tavu
