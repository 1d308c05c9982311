// The binder components: a prefab node that names a layer class gets one, and
// through it the bound object receives its fields and lifecycle callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/GameObject.h"

namespace hostres {
class Node;
}

namespace Tavu {

enum class BinderKind { ScriptEnvoy, ViewEnvoy, ScriptController };

// The object a class name resolves to: the class's Ins, or a new object that
// the binder keeps (owned) or that the layer keeps (not owned).
struct ResolvedObject {
    Bindable* object = nullptr;
    std::unique_ptr<Bindable> owned;
};
using ClassResolver = std::function<ResolvedObject(std::string_view className)>;

class ScriptEnvoy : public Component {
public:
    ScriptEnvoy(std::string className, BinderKind kind = BinderKind::ScriptEnvoy)
        : className_(std::move(className)), kind_(kind) {}
    ~ScriptEnvoy() override;

    // The bound layer object (ScriptObj of an envoy, CacheTable of a controller).
    [[nodiscard]] Bindable* ScriptObj() const { return object_; }
    [[nodiscard]] Bindable* CacheTable() const { return object_; }
    [[nodiscard]] const std::string& className() const { return className_; }
    [[nodiscard]] BinderKind kind() const { return kind_; }

    // Tuning values of the prefab node, read by the bound class's declarations.
    std::map<std::string, std::string> tuning;

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

    // Resolves the class and sets the bound object's fields and outlets.
    // False (with an error record) when the class is unknown.
    bool Bind(const ClassResolver& resolver);
    // Awake, then OnEnable when active; Start is queued for the next frame.
    void Wake();

private:
    std::string className_;
    BinderKind kind_;
    Bindable* object_ = nullptr;
    std::unique_ptr<Bindable> owned_;
    bool awake_ = false;
};

// An envoy of an animated view; the clip model hangs off it.
class ViewEnvoy : public ScriptEnvoy {
public:
    explicit ViewEnvoy(std::string className) : ScriptEnvoy(std::move(className), BinderKind::ViewEnvoy) {}
    double aniSpeed = 1;
    double bgAlpha = 0;
};

using ScriptController = ScriptEnvoy;

// Handed to a bound class's DeclareOutlets: each declaration names a node of
// the instance (a child path) and the field that receives it. A node the
// prefab does not list is created, so a class needs no hand-built tree.
class OutletBinder {
public:
    OutletBinder(GameObject* root, ScriptEnvoy* envoy, const ClassResolver* resolver)
        : root_(root), envoy_(envoy), resolver_(resolver) {}

    void Node(std::string_view path, Ref<GameObject>& field);
    void Node(std::string_view path, Ref<Transform>& field);
    template <typename C>
    void Element(std::string_view path, Ref<C>& field) {
        GameObject* g = FindOrCreate(path);
        field = g->RefOf(g->GetOrAddComponent<C>());
    }
    // A child node bound to a layer class: its ScriptObj (or CacheTable).
    template <typename T>
    void Script(std::string_view path, T*& field, BinderKind kind = BinderKind::ScriptEnvoy) {
        field = dynamic_cast<T*>(BindChild(path, T::kClassName, kind));
    }
    // Tuning values of the prefab, with the class's default when absent.
    void Value(std::string_view name, std::string& field);
    void Value(std::string_view name, double& field);
    void Value(std::string_view name, int& field);
    void Value(std::string_view name, bool& field);

    [[nodiscard]] GameObject* root() const { return root_; }

private:
    GameObject* FindOrCreate(std::string_view path);
    Bindable* BindChild(std::string_view path, std::string_view className, BinderKind kind);
    const std::string* Tuning(std::string_view name) const;

    GameObject* root_;
    ScriptEnvoy* envoy_;
    const ClassResolver* resolver_;
};

}  // namespace Tavu
