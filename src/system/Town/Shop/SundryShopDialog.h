// The sundry shop (shop type 1): goods the server rerolls on a timer, with
// the countdown to the next reroll and a paid refresh sent at a tap. Opened
// by the jump service.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "system/Town/Shop/ShopTimeRefresh.h"

namespace layer {

class SundryShopDialog : public ShopTimeRefresh {
    LAYER_CLASS(SundryShopDialog)
public:
    static inline SundryShopDialog* Ins = nullptr;

    Tavu::Ref<Tavu::UI::UIText> text_refresh_cost;
    Tavu::Ref<Tavu::UIEventListener> btn_refresh;

    SundryShopDialog();
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Refresh() override;

private:
    void OnRefreshGoods();
};

}  // namespace layer
