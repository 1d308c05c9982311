// A button that shows the cost of its action: the cost item's icon, a count
// and the button text. Its touch stays disabled until the owner enables it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class ConsumptionButton : public Object {
    LAYER_CLASS(ConsumptionButton)
public:
    Tavu::Ref<Tavu::UI::UIImage> consumeIcon;
    Tavu::Ref<Tavu::UI::UIText> number;
    Tavu::Ref<Tavu::UI::UIText> btnName;
    Tavu::Ref<Tavu::UIEventListener> btn;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // No item id: gold.
    void ConsumptionButtonInit(std::optional<std::int32_t> itemId, std::int64_t num, std::optional<std::string> text);
    void UpdateConsumNum(std::int64_t num);
    void SetBtnClick(std::function<void()> action);
    void SetBtnEnable(bool enable);
};

}  // namespace layer
