// The item-access dialog: an item the player lacks, with one row per way of
// getting it; each row's go-to closes every dialog and moves the player to
// that function. Not a chain dialog: it closes through its own background.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class StuffSketchItem;

// One way row.
class ItemAccessWidget : public Object {
    LAYER_CLASS(ItemAccessWidget)
public:
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIImage> img_icon;
    Tavu::Ref<Tavu::UIEventListener> btn_goto;
    std::optional<std::int64_t> GotoID;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ItemAccessInit(std::int64_t funcId);

private:
    void OnGoto();
};

class UIItemAccessDialog : public UIDialog {
    LAYER_CLASS(UIItemAccessDialog)
public:
    static inline UIItemAccessDialog* Ins = nullptr;
    // UIManager::Ins->OpenDialog<UIItemAccessDialog>(ViewArgs::Of(std::int32_t{itemId}))
    using Args = std::int32_t;

    Tavu::Ref<Tavu::GameObject> envoy_item;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIText> text_type;
    Tavu::Ref<Tavu::Transform> group_ways;
    Tavu::Ref<Tavu::Transform> rt_base;
    Tavu::Ref<Tavu::Transform> rt_access;
    Tavu::Ref<Tavu::UIEventListener> btn_click;
    double baseHeight = 0;
    double accessHeight = 0;
    double itemHeight = 0;

    std::vector<Tavu::Ref<Tavu::GameObject>> ways;
    std::optional<std::int32_t> CfgID;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    void Start() override;
    [[nodiscard]] StuffSketchItem* Card() const;
    [[nodiscard]] ItemAccessWidget* Way(std::size_t i) const;
};

}  // namespace layer
