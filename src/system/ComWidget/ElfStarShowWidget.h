// Six star pictures of which one is shown: the rarity of an elf on the draw's
// reveal card.
#pragma once

#include <array>
#include <cstdint>

#include "host/Tavu/GameObject.h"
#include "prepare_require/class.h"

namespace layer {

class ElfStarShowWidget : public Object {
    LAYER_CLASS(ElfStarShowWidget)
public:
    Tavu::Ref<Tavu::GameObject> star1, star2, star3, star4, star5, star6;
    std::array<Tavu::Ref<Tavu::GameObject>, 6> StarArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Shows the star at position starLv (1 to 6) alone; any other level hides all six.
    void ElfStarShow(std::int64_t starLv);
};

}  // namespace layer
