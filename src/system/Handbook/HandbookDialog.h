// The handbook: five pages behind tabs (materials, plants, products, elves,
// achievements), opened on the elf page by function FtHandbook (414). A plain
// dialog that drives the dimmer itself; back reports the seen new marks and
// closes on the answer, or closes at once when there are none.
#pragma once

#include <array>
#include <cstdint>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class HandbookDialog : public UIDialog, public DimmerClient {
    LAYER_CLASS(HandbookDialog)
public:
    static inline HandbookDialog* Ins = nullptr;
    static constexpr std::string_view kTabSound = "sounds/book.wav";
    static constexpr std::string_view kTabShown = "shubendonghua1";
    static constexpr std::string_view kTabOther = "shubendonghua2";
    static constexpr int kPages = 5;

    Tavu::Ref<Tavu::UIEventListener> btn_elf, btn_material, btn_plant, btn_product, btn_attainment;
    Tavu::Ref<Tavu::GameObject> tip_material, tip_plant, tip_product, tip_elf, tip_attainment;
    Tavu::Ref<Tavu::GameObject> show_node_group;
    Tavu::Ref<Tavu::GameObject> btns_group;
    Tavu::Ref<Tavu::UIEventListener> btn_back;

    // By type 1 to 5 at positions 0 to 4: the page nodes and tab animators in
    // child order, and the tips.
    std::array<Tavu::Ref<Tavu::GameObject>, kPages> ShowNodeArr;
    std::array<Tavu::Ref<Tavu::Animator>, kPages> BtnAniArr;
    std::array<Tavu::Ref<Tavu::GameObject>, kPages> TipsArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnAftClose() override;

    // Shows the page of the type; the page already shown stays as it is.
    void OnBtnShowType(std::int32_t type);

    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;
    void OnBgClick() override {}
};

}  // namespace layer
