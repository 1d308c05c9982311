// The older pop-ups (timed tip, item list, single-item consume, gift-code
// console) do not go through the UI manager: each is a singleton that puts
// its prefab on the host's dialog stack and hears back when it has closed.
// The instance is forgotten when its prefab instance is destroyed, so each
// opening after a close works on a fresh one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/Tavu/DialogMgr.h"
#include "prepare_require/Base/UIFrame/ViewArgs.h"
#include "prepare_require/class.h"

namespace layer {

class DialogBaseCore : public Object, public Tavu::DialogCloseReceiver {
public:
    std::string prefabPath;
    int aniType = 0;  // show animation of the host stack: 0 none, 1 spring, 2 scale
    bool isBg = true;
    bool isBlock = true;
    bool camMoveFlag = true;
    // Runs once when the host reports the close.
    std::function<void()> OnCloseAction;
    std::optional<int> dialogId;
    // A dialog to open after this one has closed.
    std::function<void()> followDialogWithParam;

    ~DialogBaseCore() override;

    void Awake() override;
    void OnDestroy() override;

    virtual void OpenDialog(const ViewArgs& args = {});
    virtual void CloseDialog(const ViewArgs& args = {});
    virtual void CameraMoveFlag(bool add);
    // Hooks.
    virtual void OnOpenDialog(const ViewArgs&) {}
    virtual void OnCloseDialog(const ViewArgs&) {}

    void OnCloseFromHost() override;

protected:
    // The class forgets this instance; it is released once the host has
    // reported its close (or at once when it was never on the stack).
    void Forget();
    virtual void ClearIns() = 0;

private:
    bool releaseAfterReport_ = false;
};

template <typename T>
class DialogBase : public DialogBaseCore {
public:
    static constexpr bool SingleFlag = true;
    static inline T* Ins = nullptr;

    // T is not constructed yet (or no longer) while these run; only the
    // address is kept or compared (as Single does).
    __attribute__((no_sanitize("vptr"))) DialogBase() { Ins = static_cast<T*>(this); }
    __attribute__((no_sanitize("vptr"))) ~DialogBase() override {
        if (Ins == static_cast<T*>(this)) Ins = nullptr;
    }

    // Sets the dialog (a DialogBase subclass) that opens with these arguments
    // after this one has closed.
    template <typename D>
    void AppendFllowDialog(ViewArgs args = {}) {
        followDialogWithParam = [args = std::move(args)] {
            if (!D::Ins) New<D>();
            D::Ins->OpenDialog(args);
        };
    }

protected:
    void ClearIns() override {
        if (Ins == static_cast<T*>(this)) Ins = nullptr;
    }
};

}  // namespace layer
