// A name label with a small level-up button beside it (pots, gathering
// areas). A handler decides the name, the button's picture and what a tap
// opens; the button is re-evaluated whenever the gold changes.
#pragma once

#include <memory>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"
#include "system/ComWidget/LeveledNameHandler.h"

namespace layer {

class LeveledNameWidget : public Object {
    LAYER_CLASS(LeveledNameWidget)
public:
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UIEventListener> btn_lvUp;
    Tavu::Ref<Tavu::UI::UIImage> img_button;
    Tavu::Ref<Tavu::GameObject> tip_lvUp;
    // Shared only so that a handler replaced while one of its own calls runs
    // lives until that call returns.
    std::shared_ptr<LeveledNameHandler> handler;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    // Takes the handler (none: the plate does nothing until the next one),
    // then shows its button and its name, in that order.
    void LeveledNameWidgetInit(std::shared_ptr<LeveledNameHandler> next);
    // The handler's tap, only while it can show.
    void OnBtnClick();
    void RefreshBtnShow();
    // The listener of gold changes.
    void OnGoldChange(const Values&) { RefreshBtnShow(); }

private:
    void Release();
};

}  // namespace layer
