// The host ray cast at the pointer: the first scene object under it. The
// headless host is told what lies under the pointer in the scene; an
// interface object that takes the touch at the pointer's point stops the ray
// before the scene, and nothing is hit.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Veltara {

class RayCastTool {
public:
    [[nodiscard]] static Tavu::GameObject* GetMouseCastObjFirst();
    static void SetPointerHit(Tavu::GameObject* g) { hit_ = g ? g->SelfRef() : Tavu::Ref<Tavu::GameObject>(); }
    static void Reset() { hit_ = {}; }

private:
    static inline Tavu::Ref<Tavu::GameObject> hit_;
};

}  // namespace Veltara
