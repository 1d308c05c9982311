/*
 * Type plays the player's edit: it refuses a field that is not interactable, stores the text, then
 * runs the end-edit handlers in the order they were added until one destroys the object.
 */
#include "host/Tavu/UI/UIInputField.h"

#include "host/Engine.h"

namespace Tavu::UI {

bool UIInputField::Interactable() const {
    GameObject* g = gameObject();
    return g && !g->destroyed() && g->activeInHierarchy();
}

std::string UIInputField::ShownText() const {
    if (secret) return "(secret, " + std::to_string(text.size()) + " bytes)";
    return "\"" + text + "\"";
}

bool UIInputField::Type(std::string value) {
    if (!Interactable()) return false;
    text = std::move(value);
    // Handlers may destroy the field: walk a copy and keep the object.
    auto keep = gameObject()->shared_from_this();
    auto handlers = end_edit_;
    // A handler may change text itself; the later ones still get what was typed.
    const std::string edited = text;
    for (auto& h : handlers) {
        if (gameObject()->destroyed()) break;
        Engine::Call("OnEndEdit", [&] { h(edited); });
    }
    return true;
}

}  // namespace Tavu::UI
