// A row of an item card and a count selector (the speed-up dialog's rows).
#pragma once

#include <cstdint>
#include <optional>

#include "system/ComWidget/NumSelectWidget.h"

namespace layer {

class StuffSketchItem;

class VariableItem : public Object {
    LAYER_CLASS(VariableItem)
public:
    Tavu::Ref<Tavu::GameObject> envoy_item;
    Tavu::Ref<Tavu::GameObject> envoy_variable;
    int Idx = 0;
    std::int32_t ItemID = 0;
    std::int64_t ItemNum = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    [[nodiscard]] StuffSketchItem* Card() const;
    [[nodiscard]] NumSelectWidget* Selector() const;

    // No count: the player's held count.
    void InitVariableItem(int idx, std::int32_t itemId, std::optional<std::int64_t> num,
                          NumSelectWidget::ChangeCallback onChange, NumSelectWidget::Veto veto);
};

}  // namespace layer
