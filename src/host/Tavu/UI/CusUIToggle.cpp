/*
 * Keeps on/off values and tells listeners about changes. Taps and code both go through SetIsOn,
 * which applies the group's rules and then calls Change; the group calls Change directly to turn
 * toggles off, so its own rule cannot refuse it. Toggle and group refer to each other through
 * Refs, and SetGroup keeps both sides in step.
 */
#include "host/Tavu/UI/CusUIToggle.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/Tavu/DialogMgr.h"

namespace Veltara {

CusUIToggleGroup* CusUIToggle::group() const { return group_.get(); }

void CusUIToggle::SetGroup(CusUIToggleGroup* group) {
    // Also keeps a toggle from being listed twice in its group.
    if (group == group_.get()) return;
    if (CusUIToggleGroup* old = group_.get()) old->Remove(this);
    group_ = group && group->gameObject() ? group->gameObject()->RefOf(group) : nullptr;
    if (group_) group_->Add(this);
}

void CusUIToggle::JoinNearestGroup() {
    for (Tavu::GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (auto* found = g->GetComponent<CusUIToggleGroup>()) {
            SetGroup(found);
            return;
        }
}

void CusUIToggle::SetIsOn(bool on) {
    if (on == is_on_) return;
    CusUIToggleGroup* g = group();
    if (g && !on && !g->allowSwitchOff) {
        const auto all = g->Toggles();
        const bool another = std::any_of(all.begin(), all.end(), [this](CusUIToggle* t) { return t != this && t->is_on_; });
        if (!another) return;  // a tab group always keeps one on
    }
    // The others go off while this one is still off, so their listeners briefly see a group with
    // none on.
    if (g && on) g->NotifyToggleOn(this);
    Change(on);
}

void CusUIToggle::Change(bool on) {
    if (on == is_on_) return;
    is_on_ = on;
    // Listeners may destroy the toggle: walk a copy and keep the object.
    Tavu::GameObject* owner = gameObject();
    // Holds the object through the loop, so that destroyed() can still be asked after a listener
    // has destroyed it.
    auto keep = owner ? owner->shared_from_this() : nullptr;
    auto copy = listeners_;
    for (auto& l : copy) {
        // Once the object is destroyed, the remaining listeners are not called.
        if (owner && owner->destroyed()) return;
        Tavu::Engine::Call("onValueChanged", [&] { l(on); });
    }
}

bool CusUIToggle::Click() {
    Tavu::GameObject* g = gameObject();
    if (!g || g->destroyed() || !g->activeInHierarchy() || !interactable || Tavu::DialogMgr::Ins()->BlocksInput(g))
        return false;
    SetIsOn(!is_on_);
    return true;
}

std::vector<CusUIToggle*> CusUIToggleGroup::Toggles() const {
    std::vector<CusUIToggle*> out;
    for (const auto& m : members_)
        if (CusUIToggle* t = m.get()) out.push_back(t);
    return out;
}

bool CusUIToggleGroup::AnyTogglesOn() const {
    const auto all = Toggles();
    return std::any_of(all.begin(), all.end(), [](CusUIToggle* t) { return t->isOn(); });
}

void CusUIToggleGroup::SetAllTogglesOff() {
    // Toggles returns a separate list, so listeners that join or leave the group do not upset the
    // loop.
    for (CusUIToggle* t : Toggles()) t->Change(false);
}

void CusUIToggleGroup::Add(CusUIToggle* toggle) { members_.push_back(toggle->gameObject()->RefOf(toggle)); }

void CusUIToggleGroup::Remove(CusUIToggle* toggle) {
    // Entries whose toggle no longer exists are dropped along the way.
    std::erase_if(members_, [toggle](const Tavu::Ref<CusUIToggle>& m) { return !m || m.get() == toggle; });
}

void CusUIToggleGroup::NotifyToggleOn(CusUIToggle* toggle) {
    for (CusUIToggle* t : Toggles())
        if (t != toggle) t->Change(false);
}

}  // namespace Veltara
