// What the host's binder components need of a layer object: its class name,
// the outlets it declares, the fields the binder sets, and the lifecycle
// callbacks. The layer's class base implements this.
#pragma once

#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class ScriptEnvoy;
class ViewEnvoy;
class OutletBinder;

class Bindable {
public:
    virtual ~Bindable() = default;
    [[nodiscard]] virtual std::string_view ClassName() const = 0;

    // Names and kinds of the outlets, with the fields that receive them.
    virtual void DeclareOutlets(OutletBinder&) {}

    // Fields every bound object carries; overwritten at every binding.
    Ref<GameObject> sceneObject;
    Ref<Transform> transform;
    ViewEnvoy* Envoy = nullptr;  // set for a ViewEnvoy binding only
    double AniSpeed = 1;
    double BgAlpha = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
};

}  // namespace Tavu
