/*
 * Binds the layout's titleLabel element to the public field.
 */
#include "system/ComWidget/TitleWidget.h"

namespace layer {

void TitleWidget::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("titleLabel", titleLabel); }

LAYER_REGISTER_CLASS(TitleWidget);

}  // namespace layer
