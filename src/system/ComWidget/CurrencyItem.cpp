/*
 * Creates a counter from its prefab and fills it with the player's count of one item. Init stores
 * the item and the form, and refresh reads both to choose the count and the label.
 */
#include "system/ComWidget/CurrencyItem.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

CurrencyItem* CurrencyItem::CurrencyItemCreate(Tavu::Transform* parent, std::int32_t itemId, bool add) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefab, parent);
    auto* item = Tavu::BoundOn<CurrencyItem>(g);
    if (item) item->CurrencyItemInit(itemId, add);
    return item;
}

void CurrencyItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("commonMode", commonMode);
    b.Node("addMode", addMode);
    b.Element("comLabel", comLabel);
    b.Element("addLabel", addLabel);
    b.Element("addBtn", addBtn);
    b.Element("icon", icon);
}

void CurrencyItem::Awake() {
    // The id is read at the press, so an init that comes after waking still counts.
    if (addBtn) addBtn->OnClick([this](Tavu::UIEventListener*) { Log("CurrencyItem: add pressed for item", id); });
}

void CurrencyItem::CurrencyItemInit(std::int32_t itemId, bool add) {
    id = itemId;
    isAdd = add;
    if (addMode) addMode->SetActive(add);
    if (commonMode) commonMode->SetActive(!add);
    if (const cfg_gen::item_row* row = _cfg.get_item(itemId)) set_image_add_png(icon.get(), row->icon());
    // Must follow the assignments to id and isAdd, which the refresh reads.
    CurrencyItemRefresh();
}

// The class registers no listener, so its owner calls this when the count changes. Without player
// data it shows 0.
void CurrencyItem::CurrencyItemRefresh() {
    const std::int64_t held = GameData::Player ? GameData::Player->GetGoodsNum(id) : 0;
    set_text((isAdd ? addLabel : comLabel).get(), std::to_string(held));
}

LAYER_REGISTER_CLASS(CurrencyItem);

}  // namespace layer
