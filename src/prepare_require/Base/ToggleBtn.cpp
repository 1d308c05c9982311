/*
 * Splits a switch into a permission check, the group's work on the other toggles, and the toggle's
 * own look. SetToogle also runs callbacks, while SetToggleShow stays silent. The group keeps raw
 * toggle pointers beside object handles and tests the handle before it uses the pointer.
 */
#include "prepare_require/Base/ToggleBtn.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {

void ToggleBtn::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("check", check);
    b.Element("btn", btn);
}

void ToggleBtn::Awake() {
    // A toggle never set counts as off here, so its first click asks for on.
    if (btn) btn->OnClick([this](Tavu::UIEventListener*) { SetToogle(!isOn.value_or(false)); });
    if (check) check->SetActive(isOn.value_or(false));
}

bool ToggleBtn::SetToggleShowSingle(bool on) {
    if (!enabled) return false;
    isOn = on;
    if (check) check->SetActive(on);
    if (btn)
        if (auto* image = btn->gameObject()->GetComponent<Tavu::UI::UIImage>())
            image->color = on ? Tavu::Color{1, 1, 1, 0} : Tavu::Color{1, 1, 1, 1};
    return true;
}

void ToggleBtn::SetToogleSingle(bool on) {
    if (!SetToggleShowSingle(on)) return;
    if (ToggleEvent) ToggleEvent(this, on);
}

bool ToggleBtn::CanToggle(bool on, ToggleBtn* nextToggle) {
    return group ? group->CanToggleInGroup(this, on, nextToggle) : true;
}

void ToggleBtn::SetToggleShow(bool on) {
    if (!CanToggle(on)) return;
    if (group) group->OnToggleShow(this, on);
    SetToggleShowSingle(on);
}

void ToggleBtn::SetToogle(bool on) {
    if (!CanToggle(on)) return;
    // The group may be replaced by a callback: keep this one for the switch.
    std::shared_ptr<ToggleBtnGroup> g = group;
    // When turning on, the group goes first: the other toggles have heard their off and curToggle
    // already names this one when its own callback runs.
    if (g) g->OnToggleOn(this, on);
    SetToogleSingle(on);
}

void ToggleBtn::AddGroup(std::shared_ptr<ToggleBtnGroup> g) {
    group = std::move(g);
    if (group) group->AddToggle(this);
}

void ToggleBtnWithName::DeclareOutlets(Tavu::OutletBinder& b) {
    ToggleBtn::DeclareOutlets(b);
    b.Node("LabelT", LabelT);
}

bool ToggleBtnWithName::SetToggleShowSingle(bool on) {
    if (!ToggleBtn::SetToggleShowSingle(on)) return false;
    if (LabelT) LabelT->SetActive(on);
    return true;
}

// ---------------------------------------------------------------------------
void ToggleBtnGroup::AddToggle(ToggleBtn* toggle) {
    // The handle is taken at joining: a toggle added before its sceneObject is set would be
    // skipped by every walk over the members.
    if (toggle) members_.push_back({toggle, toggle->sceneObject});
}

std::vector<ToggleBtn*> ToggleBtnGroup::ToggleArr() const {
    std::vector<ToggleBtn*> out;
    for (auto& m : members_)
        if (m.object) out.push_back(m.toggle);
    return out;
}

bool ToggleBtnGroup::CanToggleInGroup(ToggleBtn* toggle, bool on, ToggleBtn* nextToggle) {
    ToggleBtn* current = curToggle();
    if (on) {
        // The current toggle must be able to give way to this one (to
        // itself only when all may be off).
        if (!current) return true;
        return current->CanToggle(false, toggle);
    }
    // With A current, turning B on asks whether A may go off with B next; B differs from A, so it
    // passes. Clicking A off names no next toggle, falls back to A itself, and passes only with
    // allowAllDim.
    ToggleBtn* next = nextToggle ? nextToggle : current;
    if (next != toggle) return true;
    return allowAllDim;
}

void ToggleBtnGroup::SetCurrent(ToggleBtn* toggle) { cur_ = {toggle, toggle ? toggle->sceneObject : nullptr}; }

void ToggleBtnGroup::OnToggleShow(ToggleBtn* toggle, bool on) {
    if (!on) return;
    for (const Member& m : std::vector<Member>(members_))
        if (m.object && m.toggle != toggle) m.toggle->SetToggleShowSingle(false);
    SetCurrent(toggle);
}

void ToggleBtnGroup::OnToggleOn(ToggleBtn* toggle, bool on) {
    // Turning off leaves cur_ as it was, so with allowAllDim curToggle can name a toggle that is
    // off.
    if (!on) return;
    // Walks a copy, and reads each toggle only while its object exists: a
    // callback may destroy another toggle's object or add a toggle.
    for (const Member& m : std::vector<Member>(members_)) {
        if (!m.object || m.toggle == toggle) continue;
        ToggleBtn* t = m.toggle;
        // A toggle never set counts as not off.
        if (t->isOn.has_value() && !*t->isOn && !canRepeat) continue;
        // This skips CanToggle, so the group cannot refuse its own switch; with canRepeat, toggles
        // already off hear false again.
        t->SetToogleSingle(false);
    }
    SetCurrent(toggle);
}

LAYER_REGISTER_CLASS(ToggleBtn);
LAYER_REGISTER_CLASS(ToggleBtnWithName);

LAYER_MODULE("prepare_require/Base/ToggleBtn", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
