// A level-up flourish a layout may place: it removes itself once its
// "levelup" clip has played.
#pragma once

#include "host/Tavu/Animator.h"
#include "prepare_require/class.h"

namespace layer {

class LvUpShowWidget : public Object {
    LAYER_CLASS(LvUpShowWidget)
public:
    static constexpr std::string_view kClip = "levelup";

    Tavu::Ref<Tavu::Animator> ani;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveSelf();
};

}  // namespace layer
