/*
 * Plays a character's expression and tints its colour group, skipping whichever outlet is absent.
 */
#include "system/Story/StoryActor.h"

#include <string>

#include "prepare_require/bind_log.h"

namespace layer {

void StoryActor::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("cg_all", cg_all);
    b.Element("ani_look", ani_look);
}

void StoryActor::Awake() {
    if (cg_all) cg_all->isColor = true;
}

void StoryActor::Play(std::string_view look) {
    LogWarning("StoryActor:Play:", std::string(look));
    if (ani_look) ani_look->Play(look.empty() ? std::string_view("normal") : look);
}

void StoryActor::Dim(bool dim) {
    // Undimming sets a default-constructed colour; it does not restore one saved before dimming.
    if (cg_all) cg_all->SetColor(dim ? kDimmed : Tavu::Color{});
}

LAYER_REGISTER_CLASS(StoryActor);

}  // namespace layer
