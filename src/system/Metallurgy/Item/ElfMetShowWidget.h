// The upper part of the alchemist picker: the chosen elf's figure (a tap on
// it unchooses the elf) and the comparison of its alchemy attribute with
// the current alchemist's.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class ElfInfo;
class ElfShowItem;

// Two values side by side with an arrow, or one value alone.
class AttrCom : public Object {
    LAYER_CLASS(AttrCom)
public:
    static constexpr double kAloneY = 150, kLowY = 100, kHighY = 256, kArrowUpY = 163, kArrowDownY = 190;

    Tavu::Ref<Tavu::Transform> alchemy1, alchemy2;
    Tavu::Ref<Tavu::UI::UIText> num1, num2;
    Tavu::Ref<Tavu::UI::UIImage> arrow;
    Tavu::Ref<Tavu::GameObject> sameFlag;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void AttrComInit(std::optional<std::int64_t> current, std::optional<std::int64_t> candidate);
};

class ElfMetShowWidget : public Object {
    LAYER_CLASS(ElfMetShowWidget)
public:
    ElfShowItem* elf = nullptr;
    AttrCom* attrCom = nullptr;
    std::optional<int> idx;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // The elf at list position idx, or the empty state without one.
    void Show(const ElfInfo* shown, std::optional<int> position);
    void ElfUnSelect();
};

}  // namespace layer
