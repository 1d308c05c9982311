/*
 * Carries a handler's hook answers into the outlets of its widget; both methods do nothing while
 * no widget is attached or CanShow is false.
 */
#include "system/ComWidget/LeveledNameHandler.h"

#include "system/ComWidget/LeveledNameWidget.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void LeveledNameHandler::RefreshLabelShow() {
    if (!Widget || !CanShow()) return;
    set_text(Widget->text_name.get(), NameLabel());
}

void LeveledNameHandler::RefreshBtnShow() {
    if (!Widget || !CanShow()) return;
    // Asked once, so the picture and the marker cannot disagree.
    const bool canLv = CanLvUp();
    set_image_add_png(Widget->img_button.get(), BtnImg(canLv));
    if (Widget->tip_lvUp) Widget->tip_lvUp->SetActive(canLv);
}

}  // namespace layer
