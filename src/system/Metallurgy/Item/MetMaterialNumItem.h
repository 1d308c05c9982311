// A row of the alchemy panel's lacking board: a material's icon, its held
// and required counts, and a button to where the material can be got.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class MetMaterialNumItem : public Object {
    LAYER_CLASS(MetMaterialNumItem)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/lianjin/item/materialNum";

    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIText> numLabel;
    Tavu::Ref<Tavu::UIEventListener> btn_access;
    std::optional<std::int32_t> CfgID;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Init(const std::string& iconPath, const std::string& text, std::int32_t itemId);

private:
    void OnAccess();
};

}  // namespace layer
