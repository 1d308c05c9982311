// The nursery roster: every elf owned as a card in a staggered grid,
// filtered by land (four tabs and all) and sorted by one of six keys in
// either order. A card's detail button opens the elf detail dialog, allied
// with the roster, so the roster only loses focus behind it. Opened by the
// jump service for the nursery function, with no arguments.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIDropdown.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Value.h"

namespace layer {

class ToggleGroup;

class NurseryDialog : public ChainDialog {
    LAYER_CLASS(NurseryDialog)
public:
    static inline NurseryDialog* Ins = nullptr;
    // The tab that keeps every elf.
    static constexpr int kAllTab = 5;

    Tavu::Ref<Tavu::UIEventListener> btn_back;
    Tavu::Ref<Tavu::ScrollList> scrollview;
    Tavu::Ref<Tavu::Scrollbar> scrollbar;
    ToggleGroup* ctl_page_togglegroup = nullptr;  // owned by its binder
    Tavu::Ref<Tavu::UIEventListener> btn_order;
    Tavu::Ref<Tavu::UI::UIDropdown> filter;
    Tavu::Ref<Tavu::GameObject> rt_tip;
    Tavu::Ref<Tavu::UIEventListener> btn_goto;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A tab was chosen (1 to 4 a land, 5 all).
    void Switch(int idx);
    void Refresh();
    // Event 183: only the levelled elf's cell, without a re-sort.
    void ElfLevelUp(const Values& args);
    // Event 185: the list is built and shown again.
    void ElfEvolution(const Values& args);
    // A tap on the dimmer does not close the roster.
    void OnBgClick() override {}

private:
    // Larger keys first while the order button is not selected.
    [[nodiscard]] bool OrderOfButton() const;
    void OnOrder();
    void OnBack();
    void OnGoto();
    void OnFilter(int index);
    void TieGridAndBar();
    [[nodiscard]] ToggleGroup* Tabs() const;
    Tavu::BoundRef<ToggleGroup> tabs_;
};

}  // namespace layer
