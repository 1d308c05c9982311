// The card of the nursery's elf grid: head, name, stars, lands, and the
// level or one attribute, with a detail button. The grid's list id says
// where the card takes its elf from; only the nursery's list gives one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"
#include "system/Nursery/ElfDetailController.h"

namespace layer {

class ElfInfo;
class ElfSpecialityGroup;

namespace ElfCardItemScroll {
// The list ids of grids whose cells are elf cards.
enum Mode { ElfSelectDialog = 1, NurseryDialog = 2 };
}  // namespace ElfCardItemScroll

class ElfCardItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(ElfCardItem)
public:
    // What the nursery roster lends its cards: the elf at a 1-based list
    // position (none past the end or while the roster has no list) and the
    // attribute its cards show in place of the level (none: the level).
    struct NurserySource {
        std::function<ElfInfo*(std::int64_t idx)> elfAt;
        std::function<std::optional<std::int64_t>()> showAttribute;
    };
    // The roster sets it once it exists; an empty source clears it.
    static void SetNurserySource(NurserySource source);

    Tavu::Ref<Tavu::UI::UIImage> img_elf;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::GameObject> group_star;
    Tavu::Ref<Tavu::GameObject> node_level;
    Tavu::Ref<Tavu::UI::UIText> text_level;
    Tavu::Ref<Tavu::GameObject> node_class;
    Tavu::Ref<Tavu::UI::UIText> text_class;
    Tavu::Ref<Tavu::UI::UIImage> img_class;
    ElfSpecialityGroup* group_speciality = nullptr;  // owned by its binder, as the card
    Tavu::Ref<Tavu::UIEventListener> btn_detail;
    std::vector<Tavu::Ref<Tavu::GameObject>> starArr;

    std::int64_t idx = 0;  // from 1
    std::int32_t id = 0;   // the list id
    // The elf shown, held by key: the player state frees a record the server deletes.
    ElfRef elfInfo;
    std::optional<std::int64_t> showAttribute;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ScrollCellIndex(int index0, int listId) override;
    void BtnDetail();

private:
    // Finds the card's elf by its list id; none for any list but the nursery's.
    ElfInfo* Lookup();
    void Refresh(const ElfInfo& elf);
    [[nodiscard]] bool GridDragging() const;
};

}  // namespace layer
