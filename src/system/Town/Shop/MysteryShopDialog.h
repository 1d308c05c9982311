// The mystery shop (shop type 3), open only for a window of hours from its
// open time; its countdown shows the time left until the window closes and
// stops at zero (nothing closes the shop then). Opened by the jump service
// inside the window.
#pragma once

#include "system/Town/Shop/ShopTimeRefresh.h"

namespace layer {

class MysteryShopDialog : public ShopTimeRefresh {
    LAYER_CLASS(MysteryShopDialog)
public:
    static inline MysteryShopDialog* Ins = nullptr;

    MysteryShopDialog();
    void Refresh() override;
};

}  // namespace layer
