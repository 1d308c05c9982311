// What the host's binder components need of a layer object: its class name,
// the outlets it declares, the fields the binder sets, and the lifecycle
// callbacks. The layer's class base implements this.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class ScriptEnvoy;
class ViewEnvoy;
class OutletBinder;

// Lives exactly as long as the object that holds it; a copy of that object
// gets a lifetime of its own.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>()) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    [[nodiscard]] std::weak_ptr<const void> Watch() const { return token_; }

private:
    std::shared_ptr<const char> token_;
};

class Bindable {
public:
    virtual ~Bindable() = default;
    [[nodiscard]] virtual std::string_view ClassName() const = 0;

    // Names and kinds of the outlets, with the fields that receive them.
    virtual void DeclareOutlets(OutletBinder&) {}

    // Fields every bound object carries; overwritten at every binding.
    Ref<GameObject> sceneObject;
    Ref<Transform> transform;
    ViewEnvoy* Envoy = nullptr;  // the view envoy of the last binding; null for any other binder
    double AniSpeed = 1;
    double BgAlpha = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    [[nodiscard]] std::weak_ptr<const void> WatchLifetime() const { return lifetime_.Watch(); }

private:
    Lifetime lifetime_;
};

// What the host keeps of a layer object: reads as null once the object is
// gone (an Ins released at a safe point, an owned object with its binder).
template <typename T = Bindable>
class BoundRef {
public:
    BoundRef() = default;
    BoundRef(std::nullptr_t) {}
    explicit BoundRef(T* object) : ptr_(object), life_(object ? object->WatchLifetime() : std::weak_ptr<const void>{}) {}

    [[nodiscard]] T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace Tavu
