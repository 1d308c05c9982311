// A growth stage of the plant detail: the stage's picture and text, and the
// small pot for a seed plant. Its stage number is bound by the prefab.
#pragma once

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class HandbookPlantGrow : public Object {
    LAYER_CLASS(HandbookPlantGrow)
public:
    Tavu::Ref<Tavu::UI::UIImage> img_plant;
    Tavu::Ref<Tavu::UI::UIText> text;
    Tavu::Ref<Tavu::GameObject> img_little_pot;
    int idx = 1;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnEnable() override;
};

// A material of the product detail's recipe: shown with its picture, name
// and count, or only its empty face.
class GoodsInfo;
class HandbookProductFormula : public Object {
    LAYER_CLASS(HandbookProductFormula)
public:
    Tavu::Ref<Tavu::GameObject> node_show;
    Tavu::Ref<Tavu::GameObject> node_hide;
    Tavu::Ref<Tavu::UI::UIImage> image;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIText> text_number;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Null: no material for this cell.
    void Refresh(const GoodsInfo* goods);
};

}  // namespace layer
