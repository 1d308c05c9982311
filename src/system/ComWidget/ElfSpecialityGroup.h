// The land icons of an elf: its main land alone, or main and second land
// with the joining nodes between them. Part of the nursery's elf card.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class ElfSpecialityGroup : public Object {
    LAYER_CLASS(ElfSpecialityGroup)
public:
    Tavu::Ref<Tavu::UI::UIImage> img_main;
    Tavu::Ref<Tavu::UI::UIImage> img_secondary;
    std::vector<Tavu::Ref<Tavu::GameObject>> nodeArr;  // the group's children, in order
    std::int64_t main = 0;                             // 0: none
    std::int64_t secondary = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void ElfSpecialityGroupInit(std::int64_t mainLand, std::int64_t secondLand);
    // Nothing while there is no main land: the group keeps what it last drew.
    void Refresh();
};

}  // namespace layer
