/*
 * Fills one goods cell and starts its purchase. The cell keeps only a position and a shop type;
 * the position gives a goods id from the shared sorted list, and the id finds the player's goods
 * record. ShopDeal derives price and limits from that record for both drawing and tapping. A tap
 * opens the deal panel with a Purchase callback, which checks the funds and sends the request once
 * a count is chosen.
 */
#include "system/Town/Shop/ShopGoodsItem.h"

#include <algorithm>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "client/shop.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ShopInfo.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/DealPrice.h"
#include "system/CommonView/StuffInfoArgs.h"
#include "system/Data/GameData.h"
#include "system/Town/Shop/ShopBase.h"
#include "system/Town/ShopController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

void ShowNode(const Tavu::Ref<Tavu::GameObject>& node, bool show) {
    if (node) node->SetActive(show);
}

// Gives null when the player, the shop or the goods is missing, so callers need just one check.
const ShopGoodsInfo* HeldGoods(std::int32_t type, std::int32_t goodsId) {
    if (!GameData::Player) return nullptr;
    auto shop = GameData::Player->Shops.find(type);
    if (shop == GameData::Player->Shops.end() || !shop->second) return nullptr;
    auto goods = shop->second->ShopGoodses.find(goodsId);
    return goods == shop->second->ShopGoodses.end() ? nullptr : goods->second.get();
}

// The shop screen a goods cell lies in.
const Object* ShopOf(const Tavu::GameObject* cell) {
    // The search starts at the cell itself and climbs through its parents to the nearest shop
    // screen.
    for (const Tavu::GameObject* g = cell; g; g = g->parent())
        if (const ShopBase* shop = Tavu::BoundOn<ShopBase>(g)) return shop;
    return nullptr;
}

// What a purchase needs once the deal panel hands back a count: copied at the
// tap, so neither a recycled cell nor a re-sorted list changes it.
struct Purchase {
    std::int32_t type = 0;
    std::int32_t index0 = 0;
    std::int32_t goodsId = 0;
    std::int32_t costItem = 0;
    double unitPrice = 0;
    const Object* shop = nullptr;  // the shop screen the goods are bought in

    void operator()(std::int64_t count) const {
        // The same total the panel shows for this count.
        const std::int64_t total = DealTotal(count, unitPrice);
        // Checks the full total before anything is sent. Gold and crystals have their own shortage
        // message; a shortage of another item just ends the purchase.
        if (!GameData::Player || !GameData::Player->EnoughItem(costItem, total)) {
            if (costItem == Enum::ItemSpecial::IsGold)
                MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::goldLimit));
            else if (costItem == Enum::ItemSpecial::IsCrystal)
                MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::diamondLimit));
            return;
        }
        Veltara::C2G_ShopBuy buy;
        buy.set_type(type);
        buy.set_idx(index0);
        buy.set_cfgid(goodsId);
        buy.set_buycount(static_cast<std::int32_t>(count));
        // The panel closes only when the request was accepted for sending; otherwise it stays
        // open.
        if (!MessageMgr::SendOnce(Enum::Opcode::C2G_ShopBuy, buy, {shop, goodsId})) return;
        if (UIManager::Ins) UIManager::Ins->CloseDialog("StuffInfoDialog");
    }
};

}  // namespace

// Reads goods.Cfg without a check, so callers must rule out null first, as Refresh and OnClick do.
ShopDeal ShopDeal::Of(const ShopGoodsInfo& goods) {
    ShopDeal deal;
    const cfg_gen::shop_goods_row& row = *goods.Cfg;
    // One unit is the whole bundle of Num pieces, and a Discount of 10000 means full price. A cost
    // of 50, 3 pieces and a Discount of 8000 give 50 * 3 * 8000 / 10000 = 120. The fraction is
    // kept here; totals are made by DealTotal.
    deal.unitPrice = static_cast<double>(row.cost_price()) * static_cast<double>(goods.Num) *
                     static_cast<double>(goods.Discount) / 10000.0;
    deal.limited = row.limit_type() != Enum::ShopQuota::SqNull;
    // More bought than allowed (a changed limit) leaves nothing, never a negative count.
    deal.maxCount = deal.limited ? std::max<std::int64_t>(0, row.limit_times() - goods.BuyTimes)
                                 : ShopGoodsItem::kUnlimitedMax;
    deal.discounted = goods.IsDiscount();
    // With a limit of 5, having bought 5 or 6 times means sold out, and maxCount is 0 in both
    // cases. Goods without a limit are never sold out.
    deal.soldOut = deal.limited && goods.BuyTimes >= row.limit_times();
    return deal;
}

// Shows the share still to be paid, in tenths: 8500 becomes 8.5 before the suffix.
std::string ShopDeal::DiscountText(std::int64_t discount) {
    return RealText(static_cast<double>(discount) / 1000.0) + "折";
}

void ShopGoodsItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_click", btn_click);
    b.Element("text_name", text_name);
    b.Element("img_item", img_item);
    b.Element("text_num", text_num);
    b.Element("img_cost", img_cost);
    b.Element("text_cost", text_cost);
    b.Node("rt_discount", rt_discount);
    b.Element("rt_discount/text_discount", text_discount);
    b.Node("rt_mask_normal", rt_mask_normal);
    b.Node("rt_mask_discount", rt_mask_discount);
    b.Node("rt_tip", rt_tip);
}

void ShopGoodsItem::Awake() {
    if (btn_click) btn_click->OnClick([this](Tavu::UIEventListener*) { OnClick(); });
}

void ShopGoodsItem::ScrollCellIndex(int index0, int listId) {
    // The grid counts from 0 while idx counts from 1, so list lookups and the purchase subtract 1
    // again.
    idx = index0 + 1;
    id = listId;
    Refresh();
}

// Reads the shared list anew on each call, so after a sort the same cell can stand for other
// goods. A position outside the list gives no value.
std::optional<std::int32_t> ShopGoodsItem::GoodsId() const {
    const auto& list = ShopController::ShopGoods;
    if (idx < 1 || idx > static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(idx - 1)];
}

const ShopGoodsInfo* ShopGoodsItem::Info() const {
    const std::optional<std::int32_t> goodsId = GoodsId();
    return goodsId ? HeldGoods(id, *goodsId) : nullptr;
}

void ShopGoodsItem::Refresh() {
    const std::optional<std::int32_t> goodsId = GoodsId();
    const ShopGoodsInfo* info = goodsId ? HeldGoods(id, *goodsId) : nullptr;
    // A cell past a list that a refresh made shorter shows nothing.
    if (goodsId && !info) LogError("ShopGoodsItem.Refresh: shop", id, "holds no goods", *goodsId);
    // A recycled cell may have been hidden earlier, so it is switched on again here as well as
    // off.
    if (sceneObject) sceneObject->SetActive(info != nullptr);
    if (!info || !info->Cfg) return;

    const cfg_gen::shop_goods_row& row = *info->Cfg;
    const ShopDeal deal = ShopDeal::Of(*info);
    ShowNode(rt_discount, deal.discounted);
    // Sold-out goods show one of two masks, chosen by whether the discount mark is visible too.
    ShowNode(rt_mask_normal, deal.soldOut && !deal.discounted);
    ShowNode(rt_mask_discount, deal.soldOut && deal.discounted);
    ShowNode(rt_tip, deal.soldOut);
    set_text(text_discount.get(), ShopDeal::DiscountText(info->Discount));

    if (const cfg_gen::item_row* item = _cfg.get_item(row.item_id())) {
        set_image_add_png(img_item.get(), item->icon());
        set_text(text_name.get(), item->name());
    }
    // A single piece shows no amount; 3 pieces show x3.
    if (text_num) set_text(text_num.get(), info->Num <= 1 ? std::string() : "x" + IntegerText(info->Num));
    if (const cfg_gen::item_row* cost = _cfg.get_item(row.cost_item())) set_image_add_png(img_cost.get(), cost->small_icon());
    // Uses the same DealTotal as the purchase, so the price on the cell agrees with the total for
    // a count of 1.
    set_text(text_cost.get(), IntegerText(DealTotal(1, deal.unitPrice)));
}

// Sold-out goods open the panel too: its count starts at 0 and cannot buy.
void ShopGoodsItem::OnClick() {
    // Looked up again at the tap, because the list or the record may have changed since the cell
    // was drawn.
    const std::optional<std::int32_t> goodsId = GoodsId();
    const ShopGoodsInfo* info = goodsId ? HeldGoods(id, *goodsId) : nullptr;
    if (!info || !info->Cfg) {
        LogError("ShopGoodsItem.OnClick: shop", id, "holds no goods at", idx);
        return;
    }
    const cfg_gen::shop_goods_row& row = *info->Cfg;
    const ShopDeal deal = ShopDeal::Of(*info);
    StuffInfoArgs args;
    args.PanelType = StuffInfoArgs::DealPanel;
    args.itemId = row.item_id();
    args.count = info->Num;
    args.IconID = row.cost_item();
    args.Price = deal.unitPrice;
    args.BtnText = kBuyText;
    args.Limit = deal.limited;
    args.MaxSelect = deal.maxCount;
    // Holds copies of the values, with the position turned back to a 0-based index. Reading
    // goodsId is valid here because info could not have been found without it.
    args.Callback = Purchase{id, idx - 1, *goodsId, row.cost_item(), deal.unitPrice, ShopOf(sceneObject.get())};
    if (UIManager::Ins) UIManager::Ins->OpenDialog("StuffInfoDialog", ViewArgs::Of(args));
}

LAYER_REGISTER_CLASS(ShopGoodsItem);

LAYER_MODULE("system/Town/Shop/ShopGoodsItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
