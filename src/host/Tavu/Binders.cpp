#include "host/Tavu/Binders.h"

#include <cstdlib>

#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"

namespace Tavu {

ScriptEnvoy::~ScriptEnvoy() = default;

bool ScriptEnvoy::Bind(const ClassResolver& resolver) {
    if (object_) return true;
    ResolvedObject r = resolver ? resolver(className_) : ResolvedObject{};
    if (!r.object) {
        LogMgr::LgError("ScriptEnvoy bind error : class not found " + className_ + " at " + gameObject()->Path());
        return false;
    }
    object_ = r.object;
    owned_ = std::move(r.owned);
    GameObject* g = gameObject();
    object_->sceneObject = g->SelfRef();
    object_->transform = g->TransformRef();
    if (kind_ == BinderKind::ViewEnvoy) {
        auto* view = static_cast<ViewEnvoy*>(this);
        object_->Envoy = view;
        object_->AniSpeed = view->aniSpeed;
        object_->BgAlpha = view->bgAlpha;
    }
    OutletBinder outlets(g, this, &resolver);
    Bindable* obj = object_;
    Engine::Call("DeclareOutlets", [&] { obj->DeclareOutlets(outlets); });
    return true;
}

void ScriptEnvoy::Wake() {
    if (!object_ || awake_) return;
    awake_ = true;
    Bindable* obj = object_;
    GameObject* g = gameObject();
    Engine::Call("Awake", [obj] { obj->Awake(); });
    if (g->destroyed()) return;
    if (g->activeInHierarchy()) Engine::Call("OnEnable", [obj] { obj->OnEnable(); });
    Engine::QueueStart(g, obj);
}

void ScriptEnvoy::OnHostEnable() {
    if (!object_ || !awake_) return;
    Bindable* obj = object_;
    Engine::Call("OnEnable", [obj] { obj->OnEnable(); });
}

void ScriptEnvoy::OnHostDisable() {
    if (!object_ || !awake_) return;
    Bindable* obj = object_;
    Engine::Call("OnDisable", [obj] { obj->OnDisable(); });
}

void ScriptEnvoy::OnHostDestroy() {
    if (!object_ || !awake_) return;
    Bindable* obj = object_;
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

GameObject* OutletBinder::FindOrCreate(std::string_view path) {
    GameObject* g = root_;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = g->FindChild(part);
        if (!next) next = GameObject::Create(std::string(part), g).get();
        g = next;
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
        if (end != v->c_str() && *end == '\0') field = d;
        else LogMgr::LgError("prefab tuning value is not a number: " + std::string(name) + " = " + *v);
    }
}

void OutletBinder::Value(std::string_view name, int& field) {
    double d = field;
    Value(name, d);
    field = static_cast<int>(d);
}

void OutletBinder::Value(std::string_view name, bool& field) {
    if (const std::string* v = Tuning(name)) field = (*v == "true" || *v == "1");
}

}  // namespace Tavu
