// The three panels of the touch pop-up, bound from its layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "system/ComWidget/TouchInfoWidget.h"

namespace cfg_gen {
class plant_row;
class randomdrop_row;
}  // namespace cfg_gen

namespace layer {

// A name only.
class TouchInfoWidget::Name : public Object {
    LAYER_CLASS_NAMED(Name, "TouchInfoWidget.Name")
public:
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::GameObject> tran_root;
    Tavu::Ref<Tavu::GameObject> obj_root;  // what the pop-up shows and hides

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void TouchPanelShow(std::string_view name);
    void ShowName(std::string_view name);
    // The root, taken at waking or, before that, the outlet.
    [[nodiscard]] Tavu::GameObject* Root() const;
};

// A name, a red line and a normal line (a lock condition, a requirement).
class TouchInfoWidget::Content : public TouchInfoWidget::Name {
    LAYER_CLASS_NAMED(Content, "TouchInfoWidget.Content")
public:
    Tavu::Ref<Tavu::UI::UIText> text_redLabel;
    Tavu::Ref<Tavu::UI::UIText> text_normalLabel;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void TouchPanelShow(std::string_view name, const std::optional<std::string>& redContent,
                        const std::optional<std::string>& normalContent);
    void ShowContent(const std::optional<std::string>& redContent, const std::optional<std::string>& normalContent);
};

// A plant's name, its sowing cost held against needed, and its seeds in stock.
class TouchInfoWidget::Cultivate : public TouchInfoWidget::Name {
    LAYER_CLASS_NAMED(Cultivate, "TouchInfoWidget.Cultivate")
public:
    Tavu::Ref<Tavu::UI::UIImage> img_material;
    Tavu::Ref<Tavu::UI::UIText> text_consumeLabel;
    Tavu::Ref<Tavu::UI::UIText> text_storeNum;
    const cfg_gen::plant_row* plantCfg = nullptr;
    const cfg_gen::randomdrop_row* costRandomCfg = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    std::optional<bool> TouchPanelShow(std::int32_t plantId);
    void ShowConsumeInfo(std::string_view iconPath, std::int64_t haNum, std::int64_t consumeNum);
    void ShowStoreNum(std::int64_t storeNum);
};

}  // namespace layer
