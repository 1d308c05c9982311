// The host's toggle component and the group that keeps one of its toggles
// on, like tabs. Value listeners hear only real changes: setting a toggle to
// the value it has tells nobody.
#pragma once

#include <functional>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Veltara {

class CusUIToggleGroup;

class CusUIToggle : public Tavu::Component {
public:
    using Listener = std::function<void(bool isOn)>;

    [[nodiscard]] bool isOn() const { return is_on_; }
    // Sets the value and tells the listeners when it changed. Turning a
    // grouped toggle on first turns the group's other toggles off (each
    // telling its own listeners); turning off the group's only toggle that
    // is on is refused unless the group allows all off.
    void SetIsOn(bool on);
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    [[nodiscard]] std::size_t ListenerCount() const { return listeners_.size(); }

    // Whether the player's tap reaches it; values set by code go through.
    bool interactable = true;
    // The player's tap: flips the value within the group's rules. False,
    // and nothing happens, while the toggle is not interactable, inactive,
    // destroyed or behind a host-stack pop-up.
    bool Click();

    [[nodiscard]] CusUIToggleGroup* group() const;
    // Joins a group (leaving any other); null leaves.
    void SetGroup(CusUIToggleGroup* group);
    // Joins the group of the nearest object above that carries one (a
    // catalogue toggle, built below its group's node); none: stays alone.
    void JoinNearestGroup();

    void OnHostDestroy() override { SetGroup(nullptr); }

private:
    friend class CusUIToggleGroup;
    // Sets and tells, without the group's rules.
    void Change(bool on);
    bool is_on_ = false;
    std::vector<Listener> listeners_;
    Tavu::Ref<CusUIToggleGroup> group_;
};

class CusUIToggleGroup : public Tavu::Component {
public:
    // Whether every toggle of the group may be off at once.
    bool allowSwitchOff = false;

    // The toggles whose objects still exist, in the order they joined.
    [[nodiscard]] std::vector<CusUIToggle*> Toggles() const;
    [[nodiscard]] bool AnyTogglesOn() const;
    // Turns every toggle off, whatever allowSwitchOff says.
    void SetAllTogglesOff();

private:
    friend class CusUIToggle;
    void Add(CusUIToggle* toggle);
    void Remove(CusUIToggle* toggle);
    void NotifyToggleOn(CusUIToggle* toggle);
    std::vector<Tavu::Ref<CusUIToggle>> members_;
};

}  // namespace Veltara
