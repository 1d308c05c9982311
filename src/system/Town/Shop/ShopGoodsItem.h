// A goods cell of a shop grid: the goods' name, picture, count per purchase,
// price with its discount badge and the sold-out masks. A tap opens the deal
// panel; the purchase it confirms is checked against the held currency and
// sent. The grid's id is the shop type; cell i shows entry i of the sorted
// goods list, each record looked up at each draw and tap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class ShopGoodsInfo;

// The deal of one goods entry, as a cell shows it and the deal panel sells it.
struct ShopDeal {
    // cost_price x Num x Discount / 10000, kept fractional.
    double unitPrice = 0;
    bool limited = false;
    // limit_times - BuyTimes when limited (never below 0), else 99.
    std::int64_t maxCount = 0;
    bool discounted = false;
    bool soldOut = false;

    [[nodiscard]] static ShopDeal Of(const ShopGoodsInfo& goods);
    // Discount / 1000 as a real, then "折": 8000 gives "8.0折".
    [[nodiscard]] static std::string DiscountText(std::int64_t discount);
};

class ShopGoodsItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(ShopGoodsItem)
public:
    static constexpr std::int64_t kUnlimitedMax = 99;
    static constexpr const char* kBuyText = "购买";

    Tavu::Ref<Tavu::UIEventListener> btn_click;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIImage> img_item;
    Tavu::Ref<Tavu::UI::UIText> text_num;  // absent from some cell layouts
    Tavu::Ref<Tavu::UI::UIImage> img_cost;
    Tavu::Ref<Tavu::UI::UIText> text_cost;
    Tavu::Ref<Tavu::GameObject> rt_discount;
    Tavu::Ref<Tavu::UI::UIText> text_discount;
    Tavu::Ref<Tavu::GameObject> rt_mask_normal, rt_mask_discount, rt_tip;

    int idx = 0;  // 1-based position in the sorted list
    int id = 0;   // the grid's id: the shop type

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ScrollCellIndex(int index0, int listId) override;
    void Refresh();

    // The entry this cell shows now, or null (past the list, or gone).
    [[nodiscard]] const ShopGoodsInfo* Info() const;

private:
    void OnClick();
    // The goods id of entry idx, or none past the list.
    [[nodiscard]] std::optional<std::int32_t> GoodsId() const;
};

}  // namespace layer
