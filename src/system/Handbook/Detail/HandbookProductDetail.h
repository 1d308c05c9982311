// The details of a product and of an elf. A product adds its formula's
// proficiency rank, the best result in stars, the perfect mark and the
// materials of the refining in use; an elf adds its evolution neighbours
// (reachable only when unlocked) and a one-cell list of the elf.
#pragma once

#include <optional>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "system/Handbook/Detail/HandbookDetailBase.h"

namespace layer {

class HandbookProductFormula;

class HandbookProductDetail : public HandbookDetailBase {
    LAYER_CLASS(HandbookProductDetail)
public:
    Tavu::Ref<Tavu::GameObject> star_group;
    Tavu::Ref<Tavu::GameObject> rt_perfect;
    Tavu::Ref<Tavu::GameObject> group_material;
    std::vector<Tavu::Ref<Tavu::GameObject>> StarArr;
    std::vector<HandbookProductFormula*> MaterialArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Refresh(std::int32_t type, std::int32_t num) override;
};

class HandbookElfDetail : public HandbookDetailBase {
    LAYER_CLASS(HandbookElfDetail)
public:
    Tavu::Ref<Tavu::UIEventListener> btn_voice;
    Tavu::Ref<Tavu::UIEventListener> btn_up;
    Tavu::Ref<Tavu::UIEventListener> btn_down;
    Tavu::Ref<Tavu::ScrollList> scrollview;
    std::optional<std::int32_t> Previous;
    std::optional<std::int32_t> Next;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Refresh(std::int32_t type, std::int32_t num) override;
    // The arrows: the neighbour's entry, recording no new-mark removal.
    void OnBtnUp();
    void OnBtnDown();
};

}  // namespace layer
