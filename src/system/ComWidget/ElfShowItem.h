// The figure of an elf in a slot (name, picture, stars and, where the layout
// has it, the level), or a silhouette for an empty slot. A tap hands the
// slot's index to the caller's action.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class ElfShowItem : public Object {
    LAYER_CLASS(ElfShowItem)
public:
    // The show types.
    enum ShowType { Cucoloris = 1, Normal = 2 };
    using ClickAction = std::function<void(std::optional<std::int64_t> idx)>;

    // The arguments of the last initialisation; any trailing ones may be left out.
    struct Params {
        std::int64_t showType = 0;
        std::optional<std::int64_t> idx;
        std::optional<std::int64_t> level;
        std::optional<std::string> name;
        std::optional<std::string> picture;
        std::optional<std::int64_t> star;
        ClickAction clickAction;
    };

    Tavu::Ref<Tavu::UI::UIText> elfName;
    Tavu::Ref<Tavu::UI::UIImage> elfShow;
    Tavu::Ref<Tavu::GameObject> starArrTran;
    Tavu::Ref<Tavu::GameObject> body;
    Tavu::Ref<Tavu::GameObject> cucoloris;
    Tavu::Ref<Tavu::UIEventListener> clicker;
    Tavu::Ref<Tavu::UI::UIText> Lv;  // none when the layout has no level text
    std::vector<Tavu::Ref<Tavu::GameObject>> starArr;  // the star lights
    std::optional<std::int64_t> idx;
    ClickAction clickAction;
    std::optional<Params> paramArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void ElfShowItemInit(std::int64_t showType, std::optional<std::int64_t> slot = std::nullopt,
                         std::optional<std::int64_t> level = std::nullopt,
                         std::optional<std::string> name = std::nullopt,
                         std::optional<std::string> picture = std::nullopt,
                         std::optional<std::int64_t> star = std::nullopt, ClickAction action = {});
    void Refresh();

private:
    void OnClick();
    bool awake_ = false;
};

}  // namespace layer
