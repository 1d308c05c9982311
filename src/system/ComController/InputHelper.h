// The scene tap detector: a press and a release on the same scene object,
// with no pointer movement between them, is a tap on that object, handed to
// every listener. It hangs on the host's input manager from its module's
// load to the end of the run.
#pragma once

#include "host/Tavu/GameObject.h"
#include "prepare_require/Delegate.h"
#include "prepare_require/LiveList.h"

namespace layer {

class InputHelper {
public:
    // Called with the tapped object; a method is called on its target.
    using Callback = Delegate<void(Tavu::GameObject* obj)>;

    InputHelper() = delete;

    // The pointer actions of the input manager.
    static void OnInputDown();
    static void OnInputMove(double dx, double dy);
    static void OnInputUp();

    // Calls every listener with the object.
    static void OnClick(Tavu::GameObject* obj);
    // Appends a listener; the same one registered twice is called twice.
    static void Register(Callback callback);
    // Removes every entry of that callback and target.
    static void Unregister(const Callback& callback);

    // The object picked at the last press, while it exists; null otherwise.
    [[nodiscard]] static Tavu::GameObject* PickedObject() { return obj_.get(); }
    [[nodiscard]] static const LiveList<Callback>& Listeners() { return list_; }

    // Module load (the three actions) and unload.
    static void Load();
    static void Unload();

private:
    static inline Tavu::Ref<Tavu::GameObject> obj_;
    static inline LiveList<Callback> list_;
};

}  // namespace layer
