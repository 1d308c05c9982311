/*
 * Shows a material's icon beside a text and opens the item access dialog for it when tapped.
 */
#include "system/Metallurgy/Item/MetMaterialNumItem.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void MetMaterialNumItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("icon", icon);
    b.Element("numLabel", numLabel);
    b.Element("btn_access", btn_access);
}

void MetMaterialNumItem::Awake() {
    if (btn_access) btn_access->OnClick([this](Tavu::UIEventListener*) { OnAccess(); });
}

// The text is shown as given, so the caller formats the count. The item id is kept for OnAccess,
// which a later tap runs.
void MetMaterialNumItem::Init(const std::string& iconPath, const std::string& text, std::int32_t itemId) {
    set_image_add_png(icon.get(), iconPath);
    set_text(numLabel.get(), text);
    CfgID = itemId;
}

void MetMaterialNumItem::OnAccess() {
    // Until Init has supplied an id, a tap does nothing.
    if (!CfgID || !UIManager::Ins) return;
    UIManager::Ins->OpenDialog<UIItemAccessDialog>(ViewArgs::Of(UIItemAccessDialog::Args{*CfgID}));
}

LAYER_REGISTER_CLASS(MetMaterialNumItem);

LAYER_MODULE("system/Metallurgy/Item/MetMaterialNumItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
