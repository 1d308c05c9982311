// One slot of the refining panel: the material in it with its amount as a
// large, small or empty frame; a tap takes one unit away. The slot keeps the
// item id and amount it last showed and acts on the controller's current
// record, since a research reply rebuilds the list while the slots still
// show the old mix.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class SelectedItem : public Object {
    LAYER_CLASS(SelectedItem)
public:
    Tavu::Ref<Tavu::UI::UIImage> img_icon;
    Tavu::Ref<Tavu::UIEventListener> btn_click;
    Tavu::Ref<Tavu::GameObject> rt_large, rt_middle, rt_small;
    int Idx = 0;  // slot number, 1 to 6
    // The item id in the slot at the last refresh; none when it was empty.
    std::optional<std::int32_t> Material;
    int Stage = 0;  // 0 empty, 1 small, 2 large

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Refresh();

private:
    void OnClick();
};

}  // namespace layer
