/*
 * Joins an item card and a number selector for one item. InitVariableItem settles the amount once
 * and hands the same ItemNum to both, and it skips whichever of the two is absent.
 */
#include "system/ComWidget/VariableItem.h"

#include "host/Tavu/Binders.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"

namespace layer {


void VariableItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("envoy_item", envoy_item);
    b.Node("envoy_variable", envoy_variable);
}

StuffSketchItem* VariableItem::Card() const { return Tavu::BoundOn<StuffSketchItem>(envoy_item.get()); }
NumSelectWidget* VariableItem::Selector() const { return Tavu::BoundOn<NumSelectWidget>(envoy_variable.get()); }

void VariableItem::InitVariableItem(int idx, std::int32_t itemId, std::optional<std::int64_t> num,
                                    NumSelectWidget::ChangeCallback onChange, NumSelectWidget::Veto veto) {
    Idx = idx;
    ItemID = itemId;
    // A given num wins even when it is 0; only none falls back to the player's stock, or to 0
    // without player data.
    ItemNum = num ? *num : (GameData::Player ? GameData::Player->GetGoodsNum(itemId) : 0);
    if (StuffSketchItem* card = Card(); card && card->handler)
        card->handler->ItemCfgRefresh(itemId).CountShow(ItemNum, true).NameShow();
    // onChange and veto are moved into the selector; without one they end with this call.
    if (NumSelectWidget* selector = Selector())
        selector->NumSelectInit(0, std::move(onChange), ItemNum, 0, 1).CheckChange(std::move(veto));
}

LAYER_REGISTER_CLASS(VariableItem);

}  // namespace layer
