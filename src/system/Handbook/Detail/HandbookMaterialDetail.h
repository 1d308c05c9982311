// The details of a material and of a plant: the item's picture and text,
// and the land the material or plant row names.
#pragma once

#include <vector>

#include "system/Handbook/Detail/HandbookDetailBase.h"

namespace layer {

class HandbookMaterialDetail : public HandbookDetailBase {
    LAYER_CLASS(HandbookMaterialDetail)
public:
    void Refresh(std::int32_t type, std::int32_t num) override;
};

// Its growth cells (HandbookPlantGrow) fill themselves when shown.
class HandbookPlantDetail : public HandbookDetailBase {
    LAYER_CLASS(HandbookPlantDetail)
public:
    void Refresh(std::int32_t type, std::int32_t num) override;
};

}  // namespace layer
