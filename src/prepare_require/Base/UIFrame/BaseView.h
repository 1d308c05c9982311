// A view over one prefab instance: its state, when the instance is made and
// destroyed, and the hooks a subclass overrides. Its per-frame hook runs
// from the frame after binding until the instance is destroyed.
#pragma once

#include <optional>
#include <string>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/UIFrame/ViewArgs.h"
#include "prepare_require/Base/UIFrame/ViewHooks.h"
#include "prepare_require/class.h"

namespace layer {

// Whether two handles name the same scene object; a destroyed object stays
// itself (and never equals a later one).
[[nodiscard]] bool SameObject(const Tavu::Ref<Tavu::GameObject>& a, const Tavu::Ref<Tavu::GameObject>& b);

// The one instance (Ins) of a class by its name, or null.
[[nodiscard]] Object* InsOfClass(std::string_view className);
// Makes the class's Ins with its constructor when it has none, and gives it;
// null for a class without an Ins slot or not in this build.
Object* CreateInsOfClass(std::string_view className);

class BaseView : public Object {
public:
    // Values of ViewState.
    enum State { Empty = 0, Show = 1, Hide = 2 };

    State ViewState = Empty;

    void Awake() override;
    void OnDestroy() override;

    // Opening: the instance is made from path under parent, the view is
    // shown and OnShowView gets the arguments. Closing: OnHideView gets the
    // arguments, the view is hidden and its instance destroyed. Both, and
    // OpenCloseManner, go through the class's replaced operation when a Part
    // replaced it.
    void OpenView(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args = {});
    void CloseView(const ViewArgs& args = {});
    void OpenCloseManner(bool isOpen, const MannerArgs& manner);

    // The per-frame hook, called by the default frame schedule.
    void OnViewUpdate(double dt);
    // The per-frame call of a view without an update of its own: it leaves
    // the view untouched.
    void IdleViewUpdate(double) {}
    // Screens' own refresh; the framework never calls it.
    virtual void RefreshView() {}

    [[nodiscard]] virtual bool CanViewOpen() const { return ViewState == Empty; }
    [[nodiscard]] virtual bool CanViewClose() const { return !BaseView::CanViewOpen(); }

    // Hooks.
    virtual void OnShowView(const ViewArgs&) {}
    virtual void OnHideView(const ViewArgs&) {}
    virtual void OnUpdateView(double) {}

    // The class's own operations (what a replaced operation saved as original).
    virtual void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args);
    virtual void CloseViewOwn(const ViewArgs& args);
    virtual void OpenCloseMannerOwn(bool isOpen, const MannerArgs& manner);

protected:
    [[nodiscard]] ViewOps* ReplacedOps() const { return ViewHooks::Find(ClassName()); }
    // This opening is over (a close, not a loss of focus, or the instance
    // gone): the requests it sent no longer wait on it, and their replies no
    // longer act on it.
    void EndRequests();
};

}  // namespace layer
