/*
 * Shows or hides a lock tip and, when shown, sets its text, its icon and the fitter's extra width
 * together.
 */
#include "system/ComWidget/LockTipWidget.h"

#include "util/tavu/qz_presentation.h"

namespace layer {

void LockTipWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("image", image);
    b.Element("text", text);
    b.Element("sf_base", sf_base);
    b.Value("HorizontalAdd", HorizontalAdd);
}

void LockTipWidget::LockTipInit(bool show, std::string_view str, std::optional<bool> lock) {
    if (sceneObject) sceneObject->SetActive(show);
    if (!show) return;
    const bool locked = lock.value_or(true);
    set_text(text.get(), str);
    if (image) image->SetActive(locked);
    // The width follows the icon: with a layout value of 30, locked gives 30 and unlocked gives 0.
    if (sf_base) sf_base->HorizontalAdd = locked ? HorizontalAdd : 0;
}

LAYER_REGISTER_CLASS(LockTipWidget);

}  // namespace layer
