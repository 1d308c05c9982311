// The alchemy panel of the alchemy window: the selected formula with its
// band and stars, the button to the formula selection dialog, and a board of
// the materials still lacking for the recipe in use. It listens only while
// shown and refreshes each time it is shown again.
#pragma once

#include <optional>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class FormulaShowWithProQua;

class MetallurgyModeAlchemy : public Object {
    LAYER_CLASS(MetallurgyModeAlchemy)
public:
    static constexpr double kFitDelay = 0.02;    // lets the new rows' layout settle
    static constexpr double kBoardMargin = 80;

    Tavu::Ref<Tavu::UIEventListener> formulaBtn;
    FormulaShowWithProQua* formulaItem = nullptr;
    Tavu::Ref<Tavu::Transform> warninglabel;
    Tavu::Ref<Tavu::Transform> materialsLack;
    Tavu::Ref<Tavu::UI::CanvasGroup> matLackBoard;
    Tavu::Ref<Tavu::Transform> matLackBoardRec;
    bool IsStart = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void FormulaPannelRefresh();
    // Shown by alpha 1, hidden by alpha 0; without a flag, shown exactly when
    // the formula display is active and materials are lacking.
    void MatLackBoardShowRefresh(std::optional<bool> show = std::nullopt);
    [[nodiscard]] bool BoardShown() const;

private:
    void Listen(bool add);
    void OnFormulaChange(const Values&);
    void OnFormulaBtn();
    void FitBoardWidth();
    bool listening_ = false;
};

}  // namespace layer
