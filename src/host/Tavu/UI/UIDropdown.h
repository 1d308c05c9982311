// The host's drop-down list: its option texts and the selected index. Every
// change of the index, by the player or by code, is reported to the change
// listeners; setting the index it already has reports nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/List.h"

namespace Tavu::UI {

class UIDropdown : public Component {
public:
    using ChangeHandler = std::function<void(int index)>;

    [[nodiscard]] const std::vector<std::string>& options() const { return options_; }
    [[nodiscard]] int value() const { return value_; }

    void ClearOptions() { options_.clear(); }
    void AddOptions(const List<std::string>& list);
    // Adds a change listener; listeners are never removed.
    void OnValueChanged(ChangeHandler handler) { handlers_.push_back(std::move(handler)); }
    // The index by code; the listeners hear it when it changes. An index
    // outside the options is held to them (0 without options).
    void SetValue(int index);

    // The player's choice, from a test or a scenario: false while the list is
    // inactive or destroyed, or for an index outside the options.
    bool Choose(int index);
    [[nodiscard]] bool Interactable() const;

private:
    std::vector<std::string> options_;
    std::vector<ChangeHandler> handlers_;
    int value_ = 0;
};

}  // namespace Tavu::UI
