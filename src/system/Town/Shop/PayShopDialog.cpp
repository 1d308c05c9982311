/*
 * Sets up the shared shop screen for the pay shop: its constructor supplies the type and
 * shopkeeper line used by ShopBase.
 */
#include "system/Town/Shop/PayShopDialog.h"

#include "prepare_require/ModuleLoader.h"
#include "system/Town/Shop/ShopKeeper.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

PayShopDialog::PayShopDialog() {
    Type = Enum::ShopType::StPayShop;
    NpcDialog = ShopKeeperLine("payShopDialog");
}

LAYER_REGISTER_CLASS(PayShopDialog);

LAYER_MODULE("system/Town/Shop/PayShopDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
