// The check-in reminder: whether the reward shown is today's or tomorrow's,
// in its colour, and the reward of the next check-in. A tap opens the
// check-in dialog. Bound from a layout; it refreshes itself at start and on
// every check-in change while enabled.
#pragma once

#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Delegate.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class CheckinTipWidget : public Object {
    LAYER_CLASS(CheckinTipWidget)
public:
    Tavu::Ref<Tavu::UI::UIText> text;
    // The reward cell's envoy; its bound object is a CheckinRewardCell.
    Tavu::Ref<Tavu::GameObject> envoy_item;
    Tavu::Ref<Tavu::UIEventListener> btn_click;
    // Eight hexadecimal digits (red, green, blue, alpha), no "#"; layout values.
    std::string ColorNext = "FFFFFFFF";
    std::string ColorToday = "FFFFFFFF";

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Refresh();

private:
    void OnCheckinRefresh(const Values&) { Refresh(); }
    [[nodiscard]] auto RefreshListener() { return Delegate<void(const Values&)>::Bind<&CheckinTipWidget::OnCheckinRefresh>(this); }
    void OnClick();
    void ShowReward();
    bool cellMissingLogged_ = false;
};

}  // namespace layer
