// The popup after a question: the studied formula's card, with its effect
// sound. Opened by the study screen on each study reply with the formula's
// id; a chain dialog, closed by a tap on its dimmer.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/Bindable.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class FormulaItem;

class StudySuccessDialog : public ChainDialog {
    LAYER_CLASS(StudySuccessDialog)
public:
    static inline StudySuccessDialog* Ins = nullptr;
    static constexpr const char* kSound = "sounds/improve.mp3";

    // UIManager::Ins->OpenDialog<StudySuccessDialog>(ViewArgs::Of(std::int32_t{formulaId}))
    Tavu::BoundRef<FormulaItem> formula;  // the card bound at script_formula
    std::optional<std::int32_t> CfgID;    // the chain reopens with no args

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
};

}  // namespace layer
