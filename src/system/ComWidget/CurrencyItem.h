// A counter of one item the player holds (icon and count), in a plain form
// or a form with an add button.
#pragma once

#include <cstdint>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class CurrencyItem : public Object {
    LAYER_CLASS(CurrencyItem)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/home/item/coin_item";

    Tavu::Ref<Tavu::GameObject> commonMode;
    Tavu::Ref<Tavu::GameObject> addMode;
    Tavu::Ref<Tavu::UI::UIText> comLabel;
    Tavu::Ref<Tavu::UI::UIText> addLabel;
    Tavu::Ref<Tavu::UIEventListener> addBtn;
    Tavu::Ref<Tavu::UI::UIImage> icon;
    std::int32_t id = 0;
    bool isAdd = false;

    // Makes the counter under parent and fills it; null when the prefab is missing.
    static CurrencyItem* CurrencyItemCreate(Tavu::Transform* parent, std::int32_t itemId, bool add);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void CurrencyItemInit(std::int32_t itemId, bool add);
    void CurrencyItemRefresh();
};

}  // namespace layer
