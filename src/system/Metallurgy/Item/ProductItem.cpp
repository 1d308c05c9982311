/*
 * Makes one product cell from its prefab and fills it from the item's config row. Create builds
 * the object, takes the bound component from it and passes the id to ProductItemInit, which sets
 * icon, stars and frame. The fill works on the star nodes that Awake gathers, so without Awake no
 * star would be switched.
 */
#include "system/Metallurgy/Item/ProductItem.h"

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void SetShown(const Tavu::Ref<Tavu::GameObject>& node, bool shown) {
    if (Tavu::GameObject* g = node.get()) g->SetActive(shown);
}
}  // namespace

ProductItem* ProductItem::Create(Tavu::Transform* parent, std::int32_t itemId) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefab, parent);
    ProductItem* item = g ? Tavu::BoundOn<ProductItem>(g) : nullptr;
    if (!item) {
        LogError("ProductItem.Create: no product item for", itemId);
        return nullptr;
    }
    item->ProductItemInit(itemId);
    return item;
}

void ProductItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_icon", img_icon);
    b.Node("group_star", group_star);
    b.Node("rt_large", rt_large);
    b.Node("rt_middle", rt_middle);
    b.Node("rt_small", rt_small);
}

void ProductItem::Awake() {
    stars.clear();
    if (!group_star) return;
    for (int i = 0; i < group_star->childCount(); ++i) stars.push_back(group_star->GetChild(i)->gameObject()->SelfRef());
}

void ProductItem::ProductItemInit(std::int32_t itemId) {
    const cfg_gen::item_row* row = _cfg.get_item(itemId);
    if (sceneObject) sceneObject->SetActive(row != nullptr);
    if (!row) return;
    set_image_add_png(img_icon.get(), row->icon());
    // Index i stands for star i + 1: at rarity 2, indexes 0 and 1 go on and the rest go off, which
    // also clears the stars of an earlier fill.
    for (std::size_t i = 0; i < stars.size(); ++i) SetShown(stars[i], static_cast<std::int64_t>(i + 1) <= row->rarity());
    // At most one frame shows; a rarity outside 1 to 3 leaves all three hidden.
    SetShown(rt_large, row->rarity() == 3);
    SetShown(rt_middle, row->rarity() == 2);
    SetShown(rt_small, row->rarity() == 1);
}

LAYER_REGISTER_CLASS(ProductItem);

LAYER_MODULE("system/Metallurgy/Item/ProductItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
