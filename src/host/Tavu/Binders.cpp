/*
 * Ties layer objects to scene nodes and passes the host's lifecycle calls on to them. Bind
 * resolves a class name, fills the object's fields and lets it declare its outlets through
 * OutletBinder, which finds or creates child nodes and may bind further envoys in the same way.
 * Wake needs a bound object and runs Awake and OnEnable, or waits until the node is active; later
 * enable, disable and destroy calls reach the object only if it is awake. Bind and Wake share one
 * path of class names, which stops a class from being bound inside its own binding.
 */
#include "host/Tavu/Binders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"

namespace Tavu {

namespace {
// Classes being bound or woken on the current call path, innermost last.
std::vector<std::string>& binding_path() {
    static std::vector<std::string> path;
    return path;
}
// Keeps pushes and pops paired on every way out of a scope. Copying is disabled because a copy
// would pop a name it never pushed.
class BindingScope {
public:
    explicit BindingScope(const std::string& className) { binding_path().push_back(className); }
    ~BindingScope() { binding_path().pop_back(); }
    BindingScope(const BindingScope&) = delete;
    BindingScope& operator=(const BindingScope&) = delete;
};
bool BeingBound(const std::string& className) {
    const auto& path = binding_path();
    return std::find(path.begin(), path.end(), className) != path.end();
}
}  // namespace

ScriptEnvoy::~ScriptEnvoy() {
    // A kept object outlives its envoy: it must not point at it afterwards.
    Bindable* obj = object_.get();
    // The comparison matters when a kept object has since been bound by another envoy: its Envoy
    // then belongs to that later binding and must stay.
    if (obj && envoySet_ && obj->Envoy == envoySet_) obj->Envoy = nullptr;
}

bool ScriptEnvoy::Bind(const ClassResolver& resolver) {
    // Binding happens once. A repeated call, as BindChild makes on a node that already has an
    // envoy, only tells whether the object is still there.
    if (bound_) return object_.get() != nullptr;
    // If A's outlets bind B and B's outlets bind A again, the path holds A, B and the inner A is
    // refused. bound_ stays false on that envoy, so it can still be bound later.
    if (BeingBound(className_)) {
        LogMgr::LgError("ScriptEnvoy bind error : class already being bound " + className_ + " at " +
                        gameObject()->Path());
        return false;
    }
    ResolvedObject r = resolver ? resolver(className_) : ResolvedObject{};
    if (!r.object) {
        LogMgr::LgError("ScriptEnvoy bind error : class not found " + className_ + " at " + gameObject()->Path());
        return false;
    }
    // Set before the outlets are declared, so a Bind that comes back to this envoy from there
    // returns early.
    bound_ = true;
    object_ = BoundRef<>(r.object);
    owned_ = std::move(r.owned);
    Bindable* obj = r.object;
    GameObject* g = gameObject();
    obj->sceneObject = g->SelfRef();
    obj->transform = g->TransformRef();
    // Every binding overwrites Envoy: a kept view bound again by another
    // binder has no envoy, not the one of its earlier instance.
    if (kind_ == BinderKind::ViewEnvoy) {
        // The cast relies on kind_ alone: a plain ScriptEnvoy must never be constructed with
        // BinderKind::ViewEnvoy.
        auto* view = static_cast<ViewEnvoy*>(this);
        envoySet_ = view;
        obj->AniSpeed = view->aniSpeed;
        obj->BgAlpha = view->bgAlpha;
    }
    obj->Envoy = envoySet_;
    OutletBinder outlets(g, this, &resolver);
    BindingScope scope(className_);
    Engine::Call("DeclareOutlets", [&] { obj->DeclareOutlets(outlets); });
    return true;
}

void ScriptEnvoy::Wake() {
    if (!object_ || awake_) return;
    GameObject* g = gameObject();
    if (!g->activeInHierarchy()) {
        // A destroyed node will not become active again, so no wake is left pending for it.
        wakePending_ = !g->destroyed();
        return;
    }
    wakePending_ = false;
    // Set before Awake runs, so that a nested Wake returns at once and SwitchEnabled accepts the
    // enable below.
    awake_ = true;
    // Holds the node through the callbacks, which may destroy it, as g is used again after them.
    auto keep = g->shared_from_this();
    BindingScope scope(className_);
    // The object may go inside its own callbacks (a Single destroyed and
    // released): look it up again before each one.
    if (Bindable* obj = object_.get()) Engine::Call("Awake", [obj] { obj->Awake(); });
    if (g->destroyed()) return;
    // SwitchEnabled stands last so that the enable is recorded only if it is delivered. If Awake
    // deactivates the node, OnEnable is left for a later OnHostEnable.
    if (Bindable* obj = object_.get(); obj && g->activeInHierarchy() && SwitchEnabled(true))
        Engine::Call("OnEnable", [obj] { obj->OnEnable(); });
    if (Bindable* obj = object_.get()) Engine::QueueStart(g, obj);
}

bool ScriptEnvoy::SwitchEnabled(bool on) {
    // An object made during an enable walk of its parents already had its
    // OnEnable when the walk reaches it.
    if (!object_ || !awake_ || enabled_ == on) return false;
    enabled_ = on;
    return true;
}

bool ScriptEnvoy::WakeIfPending() {
    if (!wakePending_) return false;
    Wake();
    return true;
}

void ScriptEnvoy::OnHostEnable() {
    if (WakeIfPending() || !SwitchEnabled(true)) return;
    // Not null here, as SwitchEnabled returns false when the object is gone.
    Bindable* obj = object_.get();
    Engine::Call("OnEnable", [obj] { obj->OnEnable(); });
}

void ScriptEnvoy::OnHostDisable() {
    if (!SwitchEnabled(false)) return;
    Bindable* obj = object_.get();
    Engine::Call("OnDisable", [obj] { obj->OnDisable(); });
}

void ScriptEnvoy::OnHostDestroy() {
    Bindable* obj = object_.get();
    // An object that never got its Awake gets no OnDestroy.
    if (!obj || !awake_) return;
    Engine::Call("OnDestroy", [obj] { obj->OnDestroy(); });
}

bool ScriptEnvoy::FireClipEvent(std::string_view method) {
    auto it = clipEvents.find(method);
    if (it == clipEvents.end() || !object_) {
        LogMgr::LgError("clip event has no receiver: " + std::string(method) + " at " + gameObject()->Path());
        return false;
    }
    // Copies: the call may change the table.
    std::string name = it->first;
    auto fn = it->second;
    Engine::Call(name.c_str(), fn);
    return true;
}

// ---------------------------------------------------------------------------
void OutletBinder::ClipEvent(std::string_view method, std::function<void()> fn) {
    if (envoy_) envoy_->clipEvents[std::string(method)] = std::move(fn);
}

// Walks the path one name at a time. For "a/b" it takes "a", cuts the path to "b", takes "b" and
// stops. An empty path gives the root itself.
GameObject* OutletBinder::FindOrCreate(std::string_view path) {
    GameObject* g = root_;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = g->FindChild(part);
        if (!next) next = GameObject::Create(std::string(part), g).get();
        g = next;
        // Must leave before the cut below: npos + 1 wraps to 0, which would remove nothing and
        // repeat the same part forever.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return g;
}

void OutletBinder::Node(std::string_view path, Ref<GameObject>& field) { field = FindOrCreate(path)->SelfRef(); }

void OutletBinder::Node(std::string_view path, Ref<Transform>& field) {
    field = FindOrCreate(path)->TransformRef();
}

Bindable* OutletBinder::BindChild(std::string_view path, std::string_view className, BinderKind kind) {
    GameObject* g = FindOrCreate(path);
    // An envoy already on the node keeps its own class and kind; className and kind serve only a
    // new one. The child is bound here but not woken.
    ScriptEnvoy* envoy = g->GetComponent<ScriptEnvoy>();
    if (!envoy) {
        envoy = kind == BinderKind::ViewEnvoy ? g->AddComponent<ViewEnvoy>(std::string(className))
                                              : g->AddComponent<ScriptEnvoy>(std::string(className), kind);
    }
    envoy->Bind(resolver_ ? *resolver_ : ClassResolver{});
    return envoy->ScriptObj();
}

const std::string* OutletBinder::Tuning(std::string_view name) const {
    if (!envoy_) return nullptr;
    auto it = envoy_->tuning.find(std::string(name));
    return it == envoy_->tuning.end() ? nullptr : &it->second;
}

void OutletBinder::Value(std::string_view name, std::string& field) {
    if (const std::string* v = Tuning(name)) field = *v;
}

void OutletBinder::Value(std::string_view name, double& field) {
    if (const std::string* v = Tuning(name)) {
        char* end = nullptr;
        double d = std::strtod(v->c_str(), &end);
        // "nan", "inf" and overflowing texts parse, but no time, speed or
        // offset of a view can be one.
        if (end != v->c_str() && *end == '\0' && std::isfinite(d)) field = d;
        else LogMgr::LgError("prefab tuning value is not a number: " + std::string(name) + " = " + *v);
    }
}

void OutletBinder::Value(std::string_view name, int& field) {
    // Starts from the current value, so an absent or unreadable text writes the default back.
    // Fractions are cut toward zero: "2.9" gives 2. The error branch may dereference Tuning
    // because an int default is always in range, so only a text that was present can lead there.
    double d = field;
    Value(name, d);
    if (d >= static_cast<double>(std::numeric_limits<int>::min()) &&
        d <= static_cast<double>(std::numeric_limits<int>::max()))
        field = static_cast<int>(d);
    else
        LogMgr::LgError("prefab tuning value is out of range: " + std::string(name) + " = " + *Tuning(name));
}

void OutletBinder::Value(std::string_view name, bool& field) {
    // Only the exact texts "true" and "1" give true; "True" or "yes" sets false. An absent value
    // keeps the default.
    if (const std::string* v = Tuning(name)) field = (*v == "true" || *v == "1");
}

}  // namespace Tavu
