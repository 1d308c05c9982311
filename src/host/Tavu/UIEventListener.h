// The host click and touch listener of a button. Handlers get the listener.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class UIEventListener : public Component {
public:
    using Handler = std::function<void(UIEventListener*)>;
    // A long-touch handler answers true when it ran an action of its own.
    using LongTouchHandler = std::function<bool(UIEventListener*)>;

    UIEventListener();
    ~UIEventListener() override;

    static UIEventListener* Get(GameObject* g) { return g ? g->GetOrAddComponent<UIEventListener>() : nullptr; }

    // OnClick "+" handler: adds a click handler; handlers are never removed.
    void OnClick(Handler h) { click_.push_back(std::move(h)); }
    void OnPress(Handler h) { press_.push_back(std::move(h)); }
    void OnRelease(Handler h) { release_.push_back(std::move(h)); }
    void OnMouseExit(Handler h) { exit_.push_back(std::move(h)); }
    void OnLongTouch(LongTouchHandler h) { long_touch_.push_back(std::move(h)); }
    void ClearClick() { click_.clear(); }

    bool touchEnabled = true;
    // The button's selected state (a two-state button such as a sort order);
    // the catalogue kind "Selected" starts it selected. Input leaves it alone.
    [[nodiscard]] bool Selected() const { return selected_; }
    void SetButtonSelected(bool selected) { selected_ = selected; }
    // How long a press lasts, in frame time, before the long touch fires.
    double longTouchSeconds = 0.5;

    // Input from a test or a scenario. Nothing happens while the button is
    // inactive, destroyed or its touch is disabled; false then.
    bool Click();
    // A whole press of that many seconds: down, the long touch when it
    // lasted long enough, up.
    bool Press(double seconds = 0);

    // A press held across frames. Down runs the press handlers and starts
    // counting frame time; once the press has lasted longTouchSeconds the
    // long touch fires by itself. Up runs the release handlers and, when no
    // long-touch handler answered true and the pointer never left, the click
    // handlers. Exit (the pointer leaves) runs the exit handlers and cancels
    // the press: no long touch and no click follow, the release still does.
    bool TouchDown();
    bool TouchUp();
    bool TouchExit();
    // Fires the long touch now, for a caller that drives it itself.
    bool TouchLong();

    // Whether a press is down (up not yet reached).
    [[nodiscard]] bool Held() const { return held_; }
    // Whether any long-touch handler answered true to the last long touch
    // since the last down; none when no long touch has fired since.
    [[nodiscard]] std::optional<bool> LongTouchAnswer() const { return long_answer_; }

    [[nodiscard]] bool Interactable() const;
    [[nodiscard]] std::size_t ClickHandlerCount() const { return click_.size(); }

    void OnHostDisable() override;
    void OnHostDestroy() override;

private:
    class HoldClock;
    void Input(const char* what, const std::function<void()>& body);
    void Fire(const std::vector<Handler>& handlers, const char* what);
    void Down();
    void Up();
    void FireLongTouch();
    void AdvanceHold(double dt);
    void StopHold();

    std::vector<Handler> click_, press_, release_, exit_;
    std::vector<LongTouchHandler> long_touch_;
    std::unique_ptr<HoldClock> clock_;
    bool held_ = false;
    bool selected_ = false;
    bool exited_ = false;
    double held_seconds_ = 0;
    std::optional<bool> long_answer_;
};

}  // namespace Tavu
