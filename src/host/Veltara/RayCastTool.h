// The host ray cast at the pointer: the first scene object under it. The
// headless host is told what lies under the pointer.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Veltara {

class RayCastTool {
public:
    [[nodiscard]] static Tavu::GameObject* GetMouseCastObjFirst() { return hit_.get(); }
    static void SetPointerHit(Tavu::GameObject* g) { hit_ = g ? g->SelfRef() : Tavu::Ref<Tavu::GameObject>(); }
    static void Reset() { hit_ = {}; }

private:
    static inline Tavu::Ref<Tavu::GameObject> hit_;
};

}  // namespace Veltara
