// A shop with a countdown: once its open clip has ended a one-second
// schedule writes the time left until NextTime, down to 00:00:00, where it
// stops. The sundry shop counts to its next reroll, the mystery shop to the
// end of its open window.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "system/Town/Shop/ShopBase.h"

namespace layer {

class ShopTimeRefresh : public ShopBase {
    LAYER_CLASS(ShopTimeRefresh)
public:
    Tavu::Ref<Tavu::UI::UIText> text_next_time;
    // Server seconds the countdown runs to; none once it has stopped.
    std::optional<std::int64_t> NextTime;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnDestroy() override;

    void OnUpdate(double dt);
    void RefreshTime();

private:
    void Countdown(bool on);
    bool ticking_ = false;
};

}  // namespace layer
