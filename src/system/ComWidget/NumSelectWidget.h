// The count selector: plus and minus buttons within bounds, a veto asked
// before each step, and a repeat every frame while a button is held.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class NumSelectWidget : public Object {
    LAYER_CLASS(NumSelectWidget)
public:
    using ChangeCallback = std::function<void(std::int64_t change, std::int64_t value)>;
    // Answers true to refuse the requested step.
    using Veto = std::function<bool(std::int64_t step)>;

    Tavu::Ref<Tavu::UIEventListener> add;
    Tavu::Ref<Tavu::UIEventListener> minus;
    Tavu::Ref<Tavu::UI::UIText> NumLabel;

    std::optional<std::int64_t> CurNum;
    std::int64_t step = 1;
    std::int64_t minValue = 0;
    std::optional<std::int64_t> maxValue;
    ChangeCallback OnValueChange;
    Veto OnCheckChange;
    int LongTouch = 0;  // 1 repeating plus, -1 repeating minus

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    NumSelectWidget& NumSelectInit(std::int64_t init, ChangeCallback onChange, std::optional<std::int64_t> highest = {},
                                   std::optional<std::int64_t> lowest = {}, std::optional<std::int64_t> stepBy = {});
    NumSelectWidget& CheckChange(Veto veto);
    void OnAddBtn();
    void OnMinusBtn();
    void NumSelectWidgetUpdate();

private:
    void Refresh(std::int64_t requested);
};

}  // namespace layer
