/*
 * Fills a cost button from the item table and passes its taps to the owner's action. The owner
 * calls ConsumptionButtonInit first, then enables the touch.
 */
#include "system/ComWidget/ConsumptionButton.h"

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void ConsumptionButton::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("consumeIcon", consumeIcon);
    b.Element("number", number);
    b.Element("btnName", btnName);
    b.Element("btn", btn);
}

void ConsumptionButton::ConsumptionButtonInit(std::optional<std::int32_t> itemId, std::int64_t num,
                                              std::optional<std::string> text) {
    const std::int32_t id = itemId.value_or(Enum::ItemSpecial::IsGold);
    // An item without a row leaves the icon as the layout has it.
    if (const cfg_gen::item_row* row = _cfg.get_item(id)) set_image_add_png(consumeIcon.get(), row->icon());
    UpdateConsumNum(num);
    if (text) set_text(btnName.get(), *text);
    // Each init disables the touch again, so SetBtnEnable(true) has to come after it.
    SetBtnEnable(false);
}

void ConsumptionButton::UpdateConsumNum(std::int64_t num) { set_text(number.get(), std::to_string(num)); }

void ConsumptionButton::SetBtnClick(std::function<void()> action) {
    // An empty action is not wired, since calling an empty std::function throws.
    if (btn && action) btn->OnClick([action = std::move(action)](Tavu::UIEventListener*) { action(); });
}

void ConsumptionButton::SetBtnEnable(bool enable) {
    if (btn) btn->touchEnabled = enable;
}

LAYER_REGISTER_CLASS(ConsumptionButton);

}  // namespace layer
