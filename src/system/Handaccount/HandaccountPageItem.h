// A tab of the journal: the name of the building row at its position and a
// task bubble for the first task of its list, set once when the journal starts.
#pragma once

#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"
#include "system/ComWidget/ToggleGroup.h"

namespace layer {

class TipItem;

class HandaccountPageItem : public Object, public ToggleGroupTab {
    LAYER_CLASS(HandaccountPageItem)
public:
    static constexpr std::string_view kTipSuffix = "_l";

    Tavu::Ref<Tavu::UI::UIText> text_un;
    Tavu::Ref<Tavu::UI::UIText> text;
    TipItem* tip = nullptr;
    std::optional<int> Idx;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Init(int index) override { Idx = index; }
    void Refresh() override;
};

}  // namespace layer
