/*
 * Numbers the toggles under one node from 1 and turns their change events into one switch
 * notification. Awake puts a listener on each toggle, so a change to on, by a click or through On,
 * reaches Switch by way of OnTabChanged. Switch records the tab, tells the callbacks and locks
 * that tab's toggle. Tab n sits at ToggleArr[n - 1], and both On and Switch count on that.
 */
#include "system/ComWidget/ToggleGroup.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
// The tab object bound on a tab node by its ScriptController; none without one.
ToggleGroupTab* TabObject(Tavu::GameObject* tab) {
    // The search ends at the first ScriptController, even when its object is null or of another
    // class.
    for (const auto& c : tab->components())
        if (auto* envoy = dynamic_cast<Tavu::ScriptEnvoy*>(c.get()); envoy && envoy->kind() == Tavu::BinderKind::ScriptController) {
            Tavu::Bindable* bound = envoy->CacheTable();
            if (!bound) return nullptr;
            auto* t = dynamic_cast<ToggleGroupTab*>(bound);
            if (!t) LogError("ToggleGroup: the tab's class answers no Init or Refresh:", std::string(bound->ClassName()));
            return t;
        }
    return nullptr;
}
}  // namespace

void ToggleGroup::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("tabs", tabs);
    b.Element("tabs", Group);
}

void ToggleGroup::Awake() {
    if (!tabs) return;
    // A copy: a tab's Init may change the children.
    std::vector<Tavu::Ref<Tavu::GameObject>> children;
    for (const auto& child : tabs->gameObject()->children()) children.push_back(child->SelfRef());
    int i = 0;
    for (const auto& child : children) {
        if (!child) continue;
        auto* toggle = child->GetComponent<Veltara::CusUIToggle>();
        if (!toggle) {
            LogError("ToggleGroup.Awake: a tab without a toggle at", child->Path());
            continue;
        }
        // Counted after the toggle check, so a child without a toggle uses up no number: of three
        // children with the second lacking one, the third is tab 2 and lands in ToggleArr[1].
        const int tab = ++i;
        // The toggle dies with the tab, the tab with this group's object;
        // the lifetime check covers a toggle moved elsewhere.
        toggle->AddListener([this, tab, life = WatchLifetime()](bool on) {
            if (!life.expired()) OnTabChanged(tab, on);
        });
        // A toggle that already has a group keeps it.
        if (Group && !toggle->group()) toggle->SetGroup(Group.get());
        ToggleArr.push_back(child->RefOf(toggle));
        if (ToggleGroupTab* bound = TabObject(child.get())) bound->Init(tab);
    }
    // OnTabChanged drops changes to off, so this leaves index empty and calls no callback.
    if (Group) Group->SetAllTogglesOff();
}

void ToggleGroup::OnDestroy() {
    index.reset();
    ToggleArr.clear();
    CallbackList.clear();
}

void ToggleGroup::OnTabChanged(int tab, bool isOn) {
    // Moving from tab 1 to tab 3 can raise an off and an on; only the on counts, so the callbacks
    // run once.
    if (isOn) Switch(tab);
}

void ToggleGroup::On(std::optional<int> tab) {
    if (!tab) {
        LogError("not index");
        return;
    }
    const auto toggles = ToggleArr;  // a switch listener may change the group
    // On(2) with three tabs sets off, on, off. A number that matches no tab sets each of them off,
    // and no switch follows.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (Veltara::CusUIToggle* t = toggles[i].get()) t->SetIsOn(static_cast<int>(i) + 1 == *tab);
}

void ToggleGroup::Switch(int tab) {
    // Stored before the callbacks run, so one that reads index finds the new tab.
    index = tab;
    CallbackList.Walk([tab](const Callback& cb) { cb(tab); });
    for (std::size_t i = 0; i < ToggleArr.size(); ++i)
        if (Veltara::CusUIToggle* t = ToggleArr[i].get()) t->interactable = static_cast<int>(i) + 1 != tab;
}

void ToggleGroup::RefreshAllSimple() {
    if (!tabs) return;
    // The refs are copied so that a Refresh that adds or removes tabs cannot disturb the walk.
    std::vector<Tavu::Ref<Tavu::GameObject>> children;
    for (const auto& child : tabs->gameObject()->children()) children.push_back(child->SelfRef());
    for (const auto& child : children)
        if (child)
            if (ToggleGroupTab* bound = TabObject(child.get())) bound->Refresh();
}

LAYER_REGISTER_CLASS(ToggleGroup);

}  // namespace layer
