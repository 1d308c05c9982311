// Host services only the developer test screens use: the host's message
// boxes, its view stack, its guide manager, primitive scene objects, the
// touch component and an analytics service. Each does the least a caller
// can see and records what it was asked, so a test or a scenario can check it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Tavu {

// A box under the dialog layer ("Canvas/LayoutDialog/MessageBoxOk") with its
// text in "text" and the button "btn_ok"; a press closes the box, then runs
// the action, so an action may open the next box.
class MessageBoxOk {
public:
    static GameObject* Create(std::string_view text, std::function<void()> onOk);
};

// The same with "btn_ok" and "btn_cancel" ("Canvas/LayoutDialog/MessageBoxOkCancel").
class MessageBoxOkCancel {
public:
    static GameObject* Create(std::string_view text, std::function<void()> onOk, std::function<void()> onCancel = {});
};

// The host's view stack: it holds no views, so a push is recorded and
// refused with an error record naming the view.
class ViewMgr {
public:
    static void PushView(std::string_view name);
    static inline std::vector<std::string> pushed;
};

// The host's guide manager: the guides open now, and every call in order.
class GuideMgr {
public:
    struct Call {
        std::string what;  // "open", "close", "move"
        int id = 0;
        Ref<GameObject> target;
        Vector2 offset;
    };
    static void OpenGuide(int guideId, GameObject* target);
    static void CloseGuide(int guideId);
    static void OpenMoveGuide(int guideId, GameObject* target, Vector2 offset);
    [[nodiscard]] static bool IsOpen(int guideId);
    static inline std::vector<Call> calls;
    static inline std::vector<int> open;
};

// Primitive scene objects, made in the current scene (they go with it).
enum class PrimitiveType { Capsule, Cube, Sphere };
class Primitive {
public:
    // An object named "Capsule", "Cube" or "Sphere".
    static GameObject* Create(PrimitiveType type);
};

// The host's touch component: a touch on its object that ends runs the
// handlers added, in order.
class TouchInteractiveItem : public Component {
public:
    void AddTouchEnd(std::function<void()> handler) { touch_end_.push_back(std::move(handler)); }
    // What the host does when a touch on the object ends.
    void TouchEnd();

private:
    std::vector<std::function<void()>> touch_end_;
};

// The analytics service: initialised with an application key and a channel,
// then told of logins. The key is kept for the service only; what it
// records (and logs, at info level) shows the key's length, never the key.
class Analytics {
public:
    static void Init(std::string appKey, std::string channel);
    static void ReportLogin(std::string_view account, std::string_view server, int number, std::string_view name);
    [[nodiscard]] static bool Initialised() { return !app_key_.empty(); }
    [[nodiscard]] static std::size_t KeyLength() { return app_key_.size(); }
    // "init (32 bytes) test", "login useraccount server-test 1 nickname".
    static inline std::vector<std::string> calls;
    static void Reset() {
        calls.clear();
        app_key_.clear();
    }

private:
    static inline std::string app_key_;
};

// Back to a fresh host: no boxes pushed, no guides, nothing recorded.
void ResetHostTools();

}  // namespace Tavu
