// The host's text input field. It records its text and how often it was
// given the input focus; the end of an edit hands the edited text to the
// field's end-edit handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

class UIInputField : public Component {
public:
    using EndEditHandler = std::function<void(const std::string& text)>;

    std::string text;
    int focusCount = 0;
    // A field for a secret (a password, a code): what is typed never shows
    // outside the field, only its length.
    bool secret = false;

    // Gives the field the input focus.
    void ActivateInputField() { ++focusCount; }
    // Adds a handler of the end of an edit; handlers are never removed.
    void OnEndEdit(EndEditHandler handler) { end_edit_.push_back(std::move(handler)); }

    // Typing from a test or a scenario: the field takes the text, then the
    // end of the edit is reported. False while the field is inactive or destroyed.
    bool Type(std::string value);
    [[nodiscard]] bool Interactable() const;
    // The text as a dump may show it: quoted, or for a secret field only its
    // length in bytes ("(secret, 6 bytes)").
    [[nodiscard]] std::string ShownText() const;

private:
    std::vector<EndEditHandler> end_edit_;
};

}  // namespace Tavu::UI
