#include "system/ComWidget/VariableItem.h"

#include "host/Tavu/Binders.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"

namespace layer {

namespace {
template <typename T>
T* BoundOn(const Tavu::Ref<Tavu::GameObject>& g) {
    auto* envoy = g ? g->GetComponent<Tavu::ScriptEnvoy>() : nullptr;
    return envoy ? dynamic_cast<T*>(envoy->ScriptObj()) : nullptr;
}
}  // namespace

void VariableItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("envoy_item", envoy_item);
    b.Node("envoy_variable", envoy_variable);
}

StuffSketchItem* VariableItem::Card() const { return BoundOn<StuffSketchItem>(envoy_item); }
NumSelectWidget* VariableItem::Selector() const { return BoundOn<NumSelectWidget>(envoy_variable); }

void VariableItem::InitVariableItem(int idx, std::int32_t itemId, std::optional<std::int64_t> num,
                                    NumSelectWidget::ChangeCallback onChange, NumSelectWidget::Veto veto) {
    Idx = idx;
    ItemID = itemId;
    ItemNum = num ? *num : (GameData::Player ? GameData::Player->GetGoodsNum(itemId) : 0);
    if (StuffSketchItem* card = Card(); card && card->handler)
        card->handler->ItemCfgRefresh(itemId).CountShow(ItemNum, true).NameShow();
    if (NumSelectWidget* selector = Selector())
        selector->NumSelectInit(0, std::move(onChange), ItemNum, 0, 1).CheckChange(std::move(veto));
}

LAYER_REGISTER_CLASS(VariableItem);

}  // namespace layer
