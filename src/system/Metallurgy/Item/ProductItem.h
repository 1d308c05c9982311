// One product of an alchemy: its icon, stars up to its rarity and the frame
// of that rarity. Made by the product dialog, one per product.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class ProductItem : public Object {
    LAYER_CLASS(ProductItem)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/lianjin/item/item_end_product";

    Tavu::Ref<Tavu::UI::UIImage> img_icon;
    Tavu::Ref<Tavu::Transform> group_star;
    Tavu::Ref<Tavu::GameObject> rt_large, rt_middle, rt_small;
    std::vector<Tavu::Ref<Tavu::GameObject>> stars;  // in child order

    // A product under parent filled for the item; null (with a record) when
    // the prefab cannot be made.
    static ProductItem* Create(Tavu::Transform* parent, std::int32_t itemId);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Hidden without an item row.
    void ProductItemInit(std::int32_t itemId);
};

}  // namespace layer
