// The pay shop (shop type 2): goods for crystals, with its shopkeeper.
// Opened by the jump service.
#pragma once

#include "system/Town/Shop/ShopBase.h"

namespace layer {

class PayShopDialog : public ShopBase {
    LAYER_CLASS(PayShopDialog)
public:
    static inline PayShopDialog* Ins = nullptr;
    PayShopDialog();
};

}  // namespace layer
