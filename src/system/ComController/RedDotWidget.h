// A badge on a prefab: the count of its function id, or its fixed text, shown
// while the count is above 0. It refreshes when it starts and on every
// red-dot event that names its function.
#pragma once

#include <cstdint>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class RedDotWidget : public Object {
    LAYER_CLASS(RedDotWidget)
public:
    Tavu::Ref<Tavu::UI::UIText> text;
    std::int32_t ID = 0;
    std::string Type;  // shown in place of the number; empty: the number

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Trigger(const Values& args);
    void Refresh();
};

}  // namespace layer
