// A list page of the handbook (materials, plants, products or elves): every
// entry of its type in a grid, locked or not, the unlocked count over the
// total, and the page's detail view in place of the list when an entry is
// opened. Its type is the page shown when it first wakes.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class HandbookPanel : public Object {
    LAYER_CLASS(HandbookPanel)
public:
    Tavu::Ref<Tavu::GameObject> panel_list;
    Tavu::Ref<Tavu::GameObject> panel_detail;
    Tavu::Ref<Tavu::ScrollList> scrollview;
    Tavu::Ref<Tavu::Scrollbar> scrollbar;
    Tavu::Ref<Tavu::UI::UIText> text_curCol;
    Tavu::Ref<Tavu::UI::UIText> text_totalCol;
    int TotalCount = 0;
    int Count = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    // The list (true) or the detail (false); back on the list the grid
    // returns to its top and the entry seen last is drawn again.
    void OnBtnDetailToList(bool toList);
    void OnDetailToList(const Values& args);

    [[nodiscard]] std::int32_t Type() const;
};

// Ties a list's scroll position and a bar both ways.
void TieScrollbar(Tavu::ScrollList* list, Tavu::Scrollbar* bar);

}  // namespace layer
