/*
 * Lights one of six star nodes. Binding fills the six outlets, Awake gathers them into an array in
 * position order, and ElfStarShow switches each node, so it has an effect only after Awake.
 */
#include "system/ComWidget/ElfStarShowWidget.h"

namespace layer {

void ElfStarShowWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("star1", star1);
    b.Node("star2", star2);
    b.Node("star3", star3);
    b.Node("star4", star4);
    b.Node("star5", star5);
    b.Node("star6", star6);
}

void ElfStarShowWidget::Awake() { StarArr = {star1, star2, star3, star4, star5, star6}; }

void ElfStarShowWidget::ElfStarShow(std::int64_t starLv) {
    // Positions count from 1: level 3 activates index 2 and deactivates the others.
    for (std::size_t i = 0; i < StarArr.size(); ++i)
        if (StarArr[i]) StarArr[i]->SetActive(std::int64_t(i + 1) == starLv);
}

LAYER_REGISTER_CLASS(ElfStarShowWidget);

}  // namespace layer
