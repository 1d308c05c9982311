#include "prepare_require/Base/ToggleBtn.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {

void ToggleBtn::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("check", check);
    b.Element("btn", btn);
}

void ToggleBtn::Awake() {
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
    if (toggle) members_.push_back({toggle, toggle->sceneObject});
}

std::vector<ToggleBtn*> ToggleBtnGroup::ToggleArr() const {
    std::vector<ToggleBtn*> out;
    for (auto& m : members_)
        if (m.object) out.push_back(m.toggle);
    return out;
}

bool ToggleBtnGroup::CanToggleInGroup(ToggleBtn* toggle, bool on, ToggleBtn* nextToggle) {
    if (on) {
        // The current toggle must be able to give way to this one (to
        // itself only when all may be off).
        if (!curToggle) return true;
        return curToggle->CanToggle(false, toggle);
    }
    ToggleBtn* next = nextToggle ? nextToggle : curToggle;
    if (next != toggle) return true;
    return allowAllDim;
}

void ToggleBtnGroup::OnToggleShow(ToggleBtn* toggle, bool on) {
    if (!on) return;
    for (ToggleBtn* t : ToggleArr())
        if (t != toggle) t->SetToggleShowSingle(false);
    curToggle = toggle;
}

void ToggleBtnGroup::OnToggleOn(ToggleBtn* toggle, bool on) {
    if (!on) return;
    for (ToggleBtn* t : ToggleArr()) {
        if (t == toggle) continue;
        // A toggle never set counts as not off.
        if (t->isOn.has_value() && !*t->isOn && !canRepeat) continue;
        t->SetToogleSingle(false);
    }
    curToggle = toggle;
}

LAYER_REGISTER_CLASS(ToggleBtn);
LAYER_REGISTER_CLASS(ToggleBtnWithName);

namespace {
void Nothing() {}
}  // namespace
LAYER_MODULE("prepare_require/Base/ToggleBtn", &Nothing, &Nothing);

}  // namespace layer
