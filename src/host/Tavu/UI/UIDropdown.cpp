/*
 * Holds a drop-down's options and index and passes a changed index to the handlers. Choose checks
 * the player's pick and then runs SetValue inside an engine call; code may call SetValue directly,
 * without those checks. Two catalogue kinds are registered during static initialization.
 */
#include "host/Tavu/UI/UIDropdown.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/UIEventListener.h"

namespace Tavu::UI {

void UIDropdown::AddOptions(const List<std::string>& list) {
    for (const auto& text : list.items()) options_.push_back(text);
}

bool UIDropdown::Interactable() const {
    GameObject* g = gameObject();
    return g && !g->destroyed() && g->activeInHierarchy();
}

void UIDropdown::SetValue(int index) {
    // With three options 7 becomes 2 and -1 becomes 0; without options last is 0, so the clamp's
    // bounds never cross.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    index = std::clamp(index, 0, last);
    if (index == value_) return;
    // Stored before the handlers run, so they read the new index from value(), and setting it
    // again from a handler ends at the check above.
    value_ = index;
    // Handlers may destroy the list: walk a copy and keep the object.
    GameObject* g = gameObject();
    auto keep = g ? g->shared_from_this() : nullptr;
    auto handlers = handlers_;
    for (auto& h : handlers) {
        if (g && g->destroyed()) break;
        h(index);
    }
}

bool UIDropdown::Choose(int index) {
    if (!Interactable() || index < 0 || index >= static_cast<int>(options_.size())) return false;
    Engine::Call("OnValueChanged", [&] { SetValue(index); });
    return true;
}

namespace {
// Catalogue kinds: "Dropdown", and "Selected" for a button that starts selected.
[[maybe_unused]] const bool kinds_registered = [] {
    PrefabCacheUtil::RegisterKind("Dropdown", [](GameObject* g) { g->GetOrAddComponent<UIDropdown>(); });
    PrefabCacheUtil::RegisterKind("Selected", [](GameObject* g) {
        g->GetOrAddComponent<UIEventListener>()->SetButtonSelected(true);
    });
    return true;
}();
}  // namespace

}  // namespace Tavu::UI
