// A successful research: the recipe made beside the one in use before it (or
// alone for a formula new to the player), which of the two is now in use,
// and the frame of a perfect recipe. Opened by the refining panel; its close
// brings the window back.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class FormulaDetail;

class RefiningSuccessDialog : public ChainDialog {
    LAYER_CLASS(RefiningSuccessDialog)
public:
    static inline RefiningSuccessDialog* Ins = nullptr;
    static constexpr std::int32_t kNewInUseDesc = 400017;
    static constexpr std::int32_t kOldInUseDesc = 400016;
    static constexpr std::string_view kLateSound = "sounds/sfx_ui_se_show_collection03.wav";
    static constexpr double kLateSoundDelay = 1.4;

    FormulaDetail* script_detail1 = nullptr;
    FormulaDetail* script_detail2 = nullptr;
    Tavu::Ref<Tavu::UI::UIText> txt_other;
    Tavu::Ref<Tavu::Animator> animt;
    Tavu::Ref<Tavu::GameObject> rt_large, rt_small;
    std::int32_t FormulaCfgID = 0;
    std::int64_t NewRefiningUID = 0;
    std::optional<std::int64_t> OldRefiningUID;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftClose() override;

private:
    void PlayLateSound();
};

}  // namespace layer
