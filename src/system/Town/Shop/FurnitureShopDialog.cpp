/*
 * Sets up the shared shop screen for furniture: the constructor fills the type and shopkeeper line
 * that ShopBase reads in Awake and Refresh.
 */
#include "system/Town/Shop/FurnitureShopDialog.h"

#include "prepare_require/ModuleLoader.h"
#include "system/Town/Shop/ShopKeeper.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

FurnitureShopDialog::FurnitureShopDialog() {
    Type = Enum::ShopType::StFurnitureShop;
    NpcDialog = ShopKeeperLine("furnitureShopDialog");
}

LAYER_REGISTER_CLASS(FurnitureShopDialog);

LAYER_MODULE("system/Town/Shop/FurnitureShopDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
