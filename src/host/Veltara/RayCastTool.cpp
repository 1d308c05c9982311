/*
 * Gives the stored pointer target, or null when none is left or the interface covers it.
 */
#include "host/Veltara/RayCastTool.h"

#include "host/Tavu/UI/HitTest.h"

namespace Veltara {

Tavu::GameObject* RayCastTool::GetMouseCastObjFirst() {
    Tavu::GameObject* hit = hit_.get();
    if (!hit || Tavu::UI::HitTest::PointerOverInterface()) return nullptr;
    return hit;
}

}  // namespace Veltara
