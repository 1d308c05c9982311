/*
 * Fills one attribute row in a single call: the frame's colour and the name are looked up from the
 * attribute id, and both numbers are written as given.
 */
#include "system/ComWidget/PropertyWidget.h"

#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void PropertyWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("frameImg", frameImg);
    b.Element("proLabel", proLabel);
    b.Element("curProNum", curProNum);
    b.Element("upnum", upnum);
}

void PropertyWidget::PropertyWidgetInit(std::int64_t attr, std::int64_t curNum, std::int64_t upNum) {
    attribute = attr;
    // The lookup may find no colour; that is logged and the texts are still filled.
    if (auto rgb = VeltaraTool::GameAtrColor(attr))
        set_image_color(frameImg.get(), VeltaraTool::SwitchColor(rgb->x, rgb->y, rgb->z));
    else  // the frame keeps its colour
        LogError("PropertyWidget.PropertyWidgetInit: no colour of attribute", attr);
    set_text(proLabel.get(), VeltaraTool::GameAtrStr(attr));
    set_text(curProNum.get(), IntegerText(curNum));
    // The sign is part of the text: a gain of 5 reads "+5".
    set_text(upnum.get(), "+" + IntegerText(upNum));
}

LAYER_REGISTER_CLASS(PropertyWidget);

}  // namespace layer
