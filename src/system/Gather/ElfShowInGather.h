// One team slot of the gathering prepare panel: open and empty, open with
// an elf (its figure, its gather value on the land used and the day's
// bonus flag), locked until the next area level, or not shown. A tap on an
// occupied slot takes that elf out of the picker's selection.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/SkeletonGraphic.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class ElfInfo;

namespace Enum {
// What a slot shows.
enum class ElfShowInGather : int { Empty = 1, Lock = 2, Normal = 3 };
}  // namespace Enum

class ElfShowInGather : public Object {
    LAYER_CLASS(ElfShowInGather)
public:
    Tavu::Ref<Tavu::GameObject> normal;
    Tavu::Ref<Tavu::GameObject> empty;
    Tavu::Ref<Tavu::GameObject> lock;
    Tavu::Ref<Tavu::GameObject> gatherWidget;
    Tavu::Ref<Tavu::UI::UIText> gatherAtr;
    Tavu::Ref<Tavu::UIEventListener> clicker;
    Tavu::Ref<Tavu::GameObject> upFlag;
    Tavu::Ref<Tavu::SkeletonGraphic> sg_elf;

    // The area by type and the elf by key: records are looked up when used.
    std::optional<std::int32_t> areaType;
    std::optional<Enum::ElfShowInGather> State;
    std::optional<std::uint32_t> ElfKey;
    std::optional<int> DialogIdx;  // the elf's entry in the picker's list, from 1

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    void AppearanceElfInit(std::int32_t area, Enum::ElfShowInGather state);
    // Normal slots only; none empties the slot.
    void AppearanceElfRefresh(const ElfInfo* elf, std::optional<int> listIdx, bool preparing);
    void OnClick();

    // The elf shown now; none once it has gone.
    [[nodiscard]] ElfInfo* Elf() const;

private:
    bool clickAdded_ = false;
};

}  // namespace layer
