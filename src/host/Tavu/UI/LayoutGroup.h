// The host's vertical layout group: its children stacked from the top, with
// a padding above the first and below the last and a spacing between each
// two. The host places nothing by it; the layer reads its values to size
// what it fills (the catalogue's vertical_layout).
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

class VerticalLayoutGroup : public Component {
public:
    double paddingTop = 0;
    double paddingBottom = 0;
    double spacing = 0;
};

}  // namespace Tavu::UI
