// The result of a pot level-up the server confirmed: the new picture, the
// level before and after, and the plant positions with those gained marked.
// Opened by the cultivation controller in place of the detail dialog; a tap
// on the dimmer closes it. The pot is held through a safe handle.
//   UIManager::Ins->OpenDialog<PotLevelUpDialog>(ViewArgs::Of(pot))  // a CultivatePot*
#pragma once

#include <string_view>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/CommonView/OstrelLvUpDialog.h"

namespace layer {

class CultivatePot;

class PotLevelUpDialog : public ChainDialog {
    LAYER_CLASS(PotLevelUpDialog)
public:
    static inline PotLevelUpDialog* Ins = nullptr;
    static constexpr std::string_view kSound = "sounds/sfx_ui_se_chr_change01.wav";

    Tavu::Ref<Tavu::UI::UIImage> potImg;
    Tavu::Ref<Tavu::Transform> posPa;
    Tavu::BoundRef<OstrelLvUpDialog::GradeShow> ctl_before;
    Tavu::BoundRef<OstrelLvUpDialog::GradeShow> ctl_after;

    Tavu::BoundRef<layer::CultivatePot> CultivatePot;
    std::vector<Tavu::Ref<Tavu::UI::UIImage>> posWidgetArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;

    // Markers up to the new count less one, the gained ones green, and the
    // last marker for the newest position when any was gained.
    void ShowMarkers(int last, int shown);
};

}  // namespace layer
