/*
 * Ties the check mark and the label to the layout's nodes by name.
 */
#include "system/ComWidget/CheckBtn.h"

namespace layer {

void CheckBtn::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("Check", Check);
    b.Element("text", text);
}

LAYER_REGISTER_CLASS(CheckBtn);

}  // namespace layer
