// The small box shown where the player presses on something: a name, a name
// with a red and a normal line, or a plant's sowing cost and seed stock. One
// panel shows at a time. Made with Create (the caller destroys it when the
// press ends) or bound from a screen's layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "host/Tavu/GameObject.h"
#include "prepare_require/class.h"

namespace layer {

namespace Enum {
// The panels of the pop-up.
enum class TouchInfoWidget : int { Name = 1, Content = 2, Cultivate = 3 };
}  // namespace Enum

class TouchInfoWidget : public Object {
    LAYER_CLASS(TouchInfoWidget)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/xiangting/item/touch_info";

    class Name;
    class Content;
    class Cultivate;

    // What the panels show; each panel reads its own part.
    struct ShowArgs {
        std::string name;                  // name and content panels
        std::optional<std::string> red;    // content panel; none shows empty
        std::optional<std::string> normal;
        std::int32_t plantId = 0;          // cultivate panel

        static ShowArgs OfName(std::string name) { return {std::move(name), {}, {}, 0}; }
        static ShowArgs OfContent(std::string name, std::optional<std::string> red, std::optional<std::string> normal) {
            return {std::move(name), std::move(red), std::move(normal), 0};
        }
        static ShowArgs OfPlant(std::int32_t plantId) { return {{}, {}, {}, plantId}; }
    };

    Tavu::Ref<Tavu::GameObject> namePanel;
    Tavu::Ref<Tavu::GameObject> contentPanel;
    Tavu::Ref<Tavu::GameObject> cultivatePanel;
    Tavu::Ref<Tavu::Transform> RecTran;  // screens set its anchored position
    std::optional<Enum::TouchInfoWidget> PanelShow;

    // A new pop-up under parent at the world position; null when its prefab is missing.
    static TouchInfoWidget* Create(Tavu::Transform* parent, const Tavu::Vector3& pos);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;

    // Shows the panel alone (none: hides all three) and gives what its
    // TouchPanelShow gives: only the cultivate panel answers (true: the cost
    // is shown; false: a mushroom, nothing touched; none: no plant row).
    std::optional<bool> TouchWidgetShow(std::optional<Enum::TouchInfoWidget> panelShow, const ShowArgs& args);
    std::optional<bool> TouchWidgetShow(std::optional<Enum::TouchInfoWidget> panelShow);

    [[nodiscard]] Name* NamePanel() const;
    [[nodiscard]] Content* ContentPanel() const;
    [[nodiscard]] Cultivate* CultivatePanel() const;
};

}  // namespace layer
