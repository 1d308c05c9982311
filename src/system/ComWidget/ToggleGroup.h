// A tab group over the host's toggles: the tabs are the children of its tab
// node, each with a CusUIToggle; turning a tab on switches to it, tells the
// switch listeners and makes every other tab clickable and it not. Reached
// through its ScriptController by the nursery, the refining panel and the
// task journal.
//
// Layout: a child "tabs" whose children are the tabs; the toggle group is
// the CusUIToggleGroup on "tabs". A tab may carry a ScriptController whose
// object is a ToggleGroupTab.
#pragma once

#include <optional>
#include <vector>

#include "host/Tavu/UI/CusUIToggle.h"
#include "prepare_require/Delegate.h"
#include "prepare_require/LiveList.h"
#include "prepare_require/class.h"

namespace layer {

// What a tab's bound object answers.
class ToggleGroupTab {
public:
    virtual ~ToggleGroupTab() = default;
    // Its number in the group, counted from 1.
    virtual void Init(int index) = 0;
    virtual void Refresh() = 0;
};

class ToggleGroup : public Object {
    LAYER_CLASS(ToggleGroup)
public:
    // Called with the tab switched to: Callback::Bind<&Dialog::Switch>(this).
    using Callback = Delegate<void(int index)>;

    Tavu::Ref<Tavu::Transform> tabs;
    Tavu::Ref<Veltara::CusUIToggleGroup> Group;
    // The current tab, counted from 1; none until the first switch.
    std::optional<int> index;
    std::vector<Tavu::Ref<Veltara::CusUIToggle>> ToggleArr;
    LiveList<Callback> CallbackList;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    void Register(Callback callback) { CallbackList.Append(callback); }
    // Turns tab index on and every other off; the switch follows from the
    // tab's own change, so a tab already on switches nobody. No index: an
    // error record and nothing else.
    void On(std::optional<int> index);
    void Switch(int index);
    // Refresh of every tab's bound object.
    void RefreshAllSimple();

private:
    void OnTabChanged(int index, bool isOn);
};

}  // namespace layer
