// The furniture shop (shop type 5): decorations, with its shopkeeper.
// Opened by the jump service.
#pragma once

#include "system/Town/Shop/ShopBase.h"

namespace layer {

class FurnitureShopDialog : public ShopBase {
    LAYER_CLASS(FurnitureShopDialog)
public:
    static inline FurnitureShopDialog* Ins = nullptr;
    FurnitureShopDialog();
};

}  // namespace layer
