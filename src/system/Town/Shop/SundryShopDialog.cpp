/*
 * Gives the shared countdown screen its shop type, shopkeeper line, reroll time and refresh price.
 * A tap sends the reroll request; the reply is handled in ShopController, which stores the new
 * shop and raises the town shop refresh event. Refresh copies the held shop's time into NextTime,
 * which the base class counts down.
 */
#include "system/Town/Shop/SundryShopDialog.h"

#include "client/shop.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Town/Shop/ShopKeeper.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

SundryShopDialog::SundryShopDialog() {
    Type = Enum::ShopType::StSundryShop;
    NpcDialog = ShopKeeperLine("groceryDialog");
}

void SundryShopDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ShopTimeRefresh::DeclareOutlets(b);
    b.Element("text_refresh_cost", text_refresh_cost);
    b.Element("btn_refresh", btn_refresh);
}

void SundryShopDialog::Awake() {
    ShopTimeRefresh::Awake();
    // The server checks the price: no confirmation, no local check.
    if (btn_refresh) btn_refresh->OnClick([this](Tavu::UIEventListener*) { OnRefreshGoods(); });
}

void SundryShopDialog::OnRefreshGoods() {
    Veltara::C2G_ShopRefreshGoods request;
    request.set_type(Enum::ShopType::StSundryShop);
    MessageMgr::SendOnce(Enum::Opcode::C2G_ShopRefreshGoods, request, {this, request.type()});
}

void SundryShopDialog::Refresh() {
    ShopTimeRefresh::Refresh();
    const ShopInfo* shop = nullptr;
    if (GameData::Player) {
        auto it = GameData::Player->Shops.find(Enum::ShopType::StSundryShop);
        if (it != GameData::Player->Shops.end()) shop = it->second.get();
    }
    // Without a held shop NextTime keeps its former value and only the error record is written.
    if (shop)
        NextTime = shop->NextTime;
    else
        LogError("SundryShopDialog.Refresh: the player holds no sundry shop");
    // Must follow the assignment: it shows the new time at once instead of at the next tick.
    RefreshTime();
    // The price is shown as the setting's own text, and an absent setting empties the label.
    const std::optional<std::string> price =
        GameData::GameDefine ? GameData::GameDefine->Text("groceryRefreshPrice") : std::nullopt;
    set_text(text_refresh_cost.get(), price.value_or(""));
}

LAYER_REGISTER_CLASS(SundryShopDialog);

LAYER_MODULE("system/Town/Shop/SundryShopDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
