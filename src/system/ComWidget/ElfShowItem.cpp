/*
 * Draws an elf's figure or a silhouette from stored arguments. ElfShowItemInit keeps them in
 * paramArr and calls Refresh, which does nothing until Awake has run. An init before waking is
 * therefore drawn by OnEnable, which also redraws the last arguments each time the item is
 * enabled.
 */
#include "system/ComWidget/ElfShowItem.h"

#include "prepare_require/Value.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void ElfShowItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("elfName", elfName);
    b.Element("elfShow", elfShow);
    b.Node("starArrTran", starArrTran);
    b.Node("body", body);
    b.Node("cucoloris", cucoloris);
    b.Element("clicker", clicker);
    // The level text is optional: looked up, never made, so a layout without
    // one shows no level.
    Lv = nullptr;
    if (Tavu::GameObject* g = b.root() ? b.root()->FindChild("Lv") : nullptr)
        if (auto* text = g->GetComponent<Tavu::UI::UIText>()) Lv = g->RefOf(text);
}

void ElfShowItem::Awake() {
    starArr.clear();
    // A missing star keeps an empty entry, so the later stars stay at their positions.
    for (Tavu::GameObject* star : VeltaraTool::GetStarArr(starArrTran.get()))
        starArr.push_back(star ? star->SelfRef() : Tavu::Ref<Tavu::GameObject>());
    // Set once starArr is filled, as Refresh lights the stars from it.
    awake_ = true;
    if (clicker) {
        clicker->OnClick([this](Tavu::UIEventListener*) { OnClick(); });
        clicker->touchEnabled = false;
    }
}

void ElfShowItem::OnEnable() { Refresh(); }

void ElfShowItem::OnClick() {
    // The index passed is none when the init gave no slot.
    if (clickAction) clickAction(idx);
}

void ElfShowItem::ElfShowItemInit(std::int64_t showType, std::optional<std::int64_t> slot,
                                  std::optional<std::int64_t> level, std::optional<std::string> name,
                                  std::optional<std::string> picture, std::optional<std::int64_t> star,
                                  ClickAction action) {
    paramArr = Params{showType, slot, level, std::move(name), std::move(picture), star, std::move(action)};
    Refresh();
}

void ElfShowItem::Refresh() {
    if (!awake_ || !paramArr) return;
    const Params& p = *paramArr;
    idx = p.idx;
    if (cucoloris) cucoloris->SetActive(p.showType == Cucoloris);
    if (body) body->SetActive(p.showType == Normal);
    if (p.showType == Normal) {
        // A missing level or picture leaves what was last drawn, while a missing name clears the
        // text and a missing star count gives 0.
        if (Lv && p.level) set_text(Lv.get(), "LV." + IntegerText(*p.level));
        set_text(elfName.get(), p.name.value_or(""));
        if (p.picture) set_image_add_png(elfShow.get(), *p.picture);
        std::vector<Tavu::GameObject*> stars;
        for (const auto& star : starArr) stars.push_back(star.get());
        VeltaraTool::SetStarLv(stars, p.star.value_or(0));
    }
    clickAction = p.clickAction;
    // Touch follows the action: an init without one turns taps off again.
    if (clicker) clicker->touchEnabled = static_cast<bool>(clickAction);
}

LAYER_REGISTER_CLASS(ElfShowItem);

}  // namespace layer
