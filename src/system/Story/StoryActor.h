// One character of a story (bound on an NPC's portrait prefab): its
// expression by animator state, and dimming through its colour group while
// it listens.
#pragma once

#include <string_view>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/ColorGroup.h"
#include "prepare_require/class.h"

namespace layer {

class StoryActor : public Object {
    LAYER_CLASS(StoryActor)
public:
    static constexpr Tavu::Color kDimmed{0.5, 0.5, 0.5, 1};

    Tavu::Ref<Tavu::ColorGroup> cg_all;
    Tavu::Ref<Tavu::Animator> ani_look;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // An empty look plays "normal".
    void Play(std::string_view look);
    void Dim(bool dim);
};

}  // namespace layer
