// Check buttons made of a click listener and a check image, with a callback
// after each switch; toggles may join a group that keeps one of them on,
// like tabs. Bound from layouts by the host's plain-object binder.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class ToggleBtnGroup;

class ToggleBtn : public Object {
    LAYER_CLASS(ToggleBtn)
public:
    using Event = std::function<void(ToggleBtn* toggle, bool isOn)>;

    Tavu::Ref<Tavu::GameObject> check;
    Tavu::Ref<Tavu::UIEventListener> btn;
    std::optional<bool> isOn;  // none until first set
    Event ToggleEvent;
    bool enabled = true;
    std::shared_ptr<ToggleBtnGroup> group;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void SetToggleEvent(Event callback) { ToggleEvent = std::move(callback); }
    // The look only; false (and nothing changes) while not enabled.
    virtual bool SetToggleShowSingle(bool on);
    void SetToogleSingle(bool on);
    [[nodiscard]] bool CanToggle(bool on, ToggleBtn* nextToggle = nullptr);
    // Switches within the group's rules: the look only, or look and callback.
    void SetToggleShow(bool on);
    void SetToogle(bool on);
    void SetEnabled(bool value) { enabled = value; }
    void AddGroup(std::shared_ptr<ToggleBtnGroup> g);
};

// A toggle that also shows its label while it is on.
class ToggleBtnWithName : public ToggleBtn {
    LAYER_CLASS(ToggleBtnWithName)
public:
    Tavu::Ref<Tavu::GameObject> LabelT;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    bool SetToggleShowSingle(bool on) override;
};

class ToggleBtnGroup {
public:
    static constexpr std::string_view kClassName = "ToggleBtnGroup";
    explicit ToggleBtnGroup(bool allowAllDim = false, bool canRepeat = false)
        : allowAllDim(allowAllDim), canRepeat(canRepeat) {}

    bool allowAllDim;
    bool canRepeat;
    // The toggle turned on last; none once its object is destroyed (the
    // host frees a bound toggle with its object).
    [[nodiscard]] ToggleBtn* curToggle() const { return cur_.object ? cur_.toggle : nullptr; }

    void AddToggle(ToggleBtn* toggle);
    [[nodiscard]] bool CanToggleInGroup(ToggleBtn* toggle, bool on, ToggleBtn* nextToggle);
    void OnToggleShow(ToggleBtn* toggle, bool on);
    void OnToggleOn(ToggleBtn* toggle, bool on);
    // The toggles whose objects still exist, in the order they joined.
    [[nodiscard]] std::vector<ToggleBtn*> ToggleArr() const;

private:
    // A toggle with its object's handle: the toggle is read only while the
    // object still exists.
    struct Member {
        ToggleBtn* toggle = nullptr;
        Tavu::Ref<Tavu::GameObject> object;
    };
    std::vector<Member> members_;
    Member cur_;
    void SetCurrent(ToggleBtn* toggle);
};

}  // namespace layer
