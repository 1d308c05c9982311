/*
 * Shows a chosen elf and compares its alchemy attribute with that of the player's current
 * alchemist. Show fills the figure, reads both attributes and passes them to AttrComInit, which
 * lays out one or two values. A tap on the figure comes back through ElfUnSelect, which reports
 * the stored list position to the selection dialog.
 */
#include "system/Metallurgy/Item/ElfMetShowWidget.h"

#include "cfg_msg/fairy.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/ElfShowItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/string_builder.h"

namespace layer {

namespace {

constexpr std::int64_t kAlchemy = Enum::GameDefineData::Attribute::Metallurgy;

void SetY(const Tavu::Ref<Tavu::Transform>& t, double y) {
    if (t) t->anchoredPosition.y = y;
}
template <typename R>
void SetShown(const R& node, bool shown) {
    if (node) node->gameObject()->SetActive(shown);
}
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

}  // namespace

void AttrCom::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("alchemy1", alchemy1);
    b.Node("alchemy2", alchemy2);
    b.Element("alchemy1/num1", num1);
    b.Element("alchemy2/num2", num2);
    b.Element("arrow", arrow);
    b.Node("sameFlag", sameFlag);
}

// A missing current value counts as 0, and a missing candidate leaves one value alone. For current
// 30 and candidate 45, the first value sits at 100, the second at 256, and the arrow at 163 points
// up in green. For candidate 20 the heights swap, and the arrow at 190 is flipped and red. For
// candidate 30 only one number and sameFlag are shown.
void AttrCom::AttrComInit(std::optional<std::int64_t> current, std::optional<std::int64_t> candidate) {
    const std::int64_t cur = current.value_or(0);
    const bool equal = candidate && *candidate == cur;
    const bool two = candidate && !equal;
    SetShown(alchemy2, two);
    SetShown(arrow, two);
    SetShown(sameFlag, equal);
    set_text(num1.get(), std::to_string(cur));
    if (!two) {
        SetY(alchemy1, kAloneY);
        return;
    }
    const bool higher = *candidate > cur;
    SetY(alchemy1, higher ? kLowY : kHighY);
    SetY(alchemy2, higher ? kHighY : kLowY);
    if (arrow) {
        Tavu::Transform* t = arrow->gameObject()->transform();
        t->anchoredPosition.y = higher ? kArrowUpY : kArrowDownY;
        // A negative vertical scale mirrors the one arrow image, so no second image is needed.
        t->localScale.y = higher ? 1 : -1;
        arrow->color = higher ? Tavu::Color{142 / 255.0, 235 / 255.0, 118 / 255.0, 1}
                              : Tavu::Color{234 / 255.0, 118 / 255.0, 129 / 255.0, 1};
    }
    set_text(num2.get(), std::to_string(*candidate));
}

void ElfMetShowWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Script("elf", elf, Tavu::BinderKind::ScriptController);
    b.Script("attrCom", attrCom, Tavu::BinderKind::ScriptController);
}

void ElfMetShowWidget::Show(const ElfInfo* shown, std::optional<int> position) {
    // Stored before the empty case returns, so a later ElfUnSelect works with the position of the
    // latest call.
    idx = position;
    if (!shown || !shown->Cfg) {
        if (elf) elf->ElfShowItemInit(ElfShowItem::Cucoloris);
        // With no values at all, the comparison shows a single 0.
        if (attrCom) attrCom->AttrComInit(std::nullopt, std::nullopt);
        return;
    }
    const cfg_gen::fairy_row& row = *shown->Cfg;
    // The callback captures this widget and reads idx at the tap, not the position at the time of
    // filling.
    if (elf)
        elf->ElfShowItemInit(ElfShowItem::Normal, position, std::nullopt, row.name(), row.body_pic(), row.rarity(),
                             [this](std::optional<std::int64_t>) { ElfUnSelect(); });
    const ElfInfo* alchemist = GameData::Player ? GameData::Player->AlchemyElf() : nullptr;
    std::optional<std::int64_t> current;
    if (alchemist) current = alchemist->ElfPanelShowProperty(kAlchemy);
    if (attrCom) attrCom->AttrComInit(current, shown->ElfPanelShowProperty(kAlchemy));
}

void ElfMetShowWidget::ElfUnSelect() {
    // Tests whether a position is present, not its value, so position 0 still counts as chosen.
    if (idx && ElfSelDialog::Ins) ElfSelDialog::Ins->OnElfUnSelect(*idx);
}

LAYER_REGISTER_CLASS(AttrCom);
LAYER_REGISTER_CLASS(ElfMetShowWidget);

}  // namespace layer
