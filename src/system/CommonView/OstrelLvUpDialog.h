// The player level-up dialog: the grade title of the old level on one badge
// and that of the new level on another, with a level-up sound. A tap on the
// dimmer closes it; its opener is called back once it has closed. Opened by
// the experience bar after a reward raised the level.
#pragma once

#include <cstdint>
#include <functional>

#include "host/Tavu/Bindable.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class OstrelLvUpDialog : public ChainDialog {
    LAYER_CLASS(OstrelLvUpDialog)
public:
    static inline OstrelLvUpDialog* Ins = nullptr;
    static constexpr std::string_view kSound = "sounds/sfx_ui_se_level_up01.wav";

    // The before-and-after badge of every level-up screen (GradeShow.h).
    class GradeShow;

    // UIManager::Ins->OpenDialog<OstrelLvUpDialog>(ViewArgs::Of(OstrelLvUpDialog::Args{pre, aft, onDisAppear}))
    struct Args {
        std::int64_t preLv = 0;
        std::int64_t aftLv = 0;
        std::function<void()> onDisAppear;
    };

    // The badges' layer objects; none once the layout has gone.
    Tavu::BoundRef<GradeShow> ctl_before;
    Tavu::BoundRef<GradeShow> ctl_after;
    std::function<void()> OnDisAppear;
    Args shown;  // the chain reopens with no args

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnAftClose() override;

protected:
    void OnInstanceGone(bool wasShown) override;

private:
    void RunDisAppear();
};

}  // namespace layer
