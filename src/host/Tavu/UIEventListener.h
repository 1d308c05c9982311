// The host click and touch listener of a button. Handlers get the listener.
#pragma once

#include <functional>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class UIEventListener : public Component {
public:
    using Handler = std::function<void(UIEventListener*)>;

    static UIEventListener* Get(GameObject* g) { return g ? g->GetOrAddComponent<UIEventListener>() : nullptr; }

    // OnClick "+" handler: adds a click handler; handlers are never removed.
    void OnClick(Handler h) { click_.push_back(std::move(h)); }
    void OnPress(Handler h) { press_.push_back(std::move(h)); }
    void OnRelease(Handler h) { release_.push_back(std::move(h)); }
    void OnLongTouch(Handler h) { long_touch_.push_back(std::move(h)); }
    void ClearClick() { click_.clear(); }

    bool touchEnabled = true;
    double longTouchSeconds = 0.5;

    // Input from a test or a scenario. Nothing happens while the button is
    // inactive, destroyed or its touch is disabled; false then.
    bool Click();
    bool Press(double seconds = 0);
    // The steps of a press held across frames, for a caller that drives the
    // frames between them: down (press handlers), the long touch once it has
    // lasted, up (release handlers).
    bool TouchDown();
    bool TouchLong();
    bool TouchUp();
    [[nodiscard]] bool Interactable() const;
    [[nodiscard]] std::size_t ClickHandlerCount() const { return click_.size(); }

private:
    void Fire(const std::vector<Handler>& handlers, const char* what);
    std::vector<Handler> click_, press_, release_, long_touch_;
};

}  // namespace Tavu
