// A cell of the draw settlement: the item card of one result, with the
// awakening gain of a fairy already held and the new mark.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/Tavu/LegacyAnimation.h"
#include "system/ComWidget/StuffSketchItem.h"

namespace layer {

class DrawShowItem : public StuffSketchItem {
    LAYER_CLASS(DrawShowItem)
public:
    Tavu::Ref<Tavu::UI::UIText> awakeLabel;
    Tavu::Ref<Tavu::GameObject> newFlag;
    Tavu::Ref<Tavu::Animation> animation;
    Tavu::Ref<Tavu::Transform> effectPa;
    std::string awakeAniName = "awake";
    std::string elfRarityEffectPath = "prefabs/ui/randomdraw/effect/elf_rarity_";

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnScrollCellIndex() override;
    std::unique_ptr<StuffItemHandler> CreateHandler() override;
};

// Keeps the layout's name, terrain, marks and click as they are: it only
// hides the count and the fairy star row.
class DrawShowItemHandler : public StuffItemHandler {
public:
    DrawShowItemHandler(StuffSketchItem* item, std::optional<std::int32_t> id = std::nullopt);

private:
    struct Layout;
    DrawShowItemHandler(const Layout& kept, StuffSketchItem* item, std::optional<std::int32_t> id);
};

}  // namespace layer
