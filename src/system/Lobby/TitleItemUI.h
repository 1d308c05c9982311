// The name plate of a lobby function, bound from "prefabs/ui/home/item/title".
#pragma once

#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class TitleItemUI : public Object {
    LAYER_CLASS(TitleItemUI)
public:
    static constexpr std::string_view kPrefabPath = "prefabs/ui/home/item/title";

    Tavu::Ref<Tavu::UI::UIImage> img;
    Tavu::Ref<Tavu::UI::UIText> txt;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // Made under the view layer, filled, then moved under parent; null, with
    // an error record, when the prefab binds no title.
    static TitleItemUI* Create(Tavu::Transform* parent, std::string_view imgPath, std::string_view text);
    void TitleImgSet(std::string_view imgPath);
    void TitleTxtSet(std::string_view text);
};

}  // namespace layer
