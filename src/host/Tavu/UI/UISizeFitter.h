// The host's size fitter: sizes its rectangle to its content, with an extra
// width the layer may set (room for an icon beside a text).
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

class UISizeFitter : public Component {
public:
    double HorizontalAdd = 0;
};

}  // namespace Tavu::UI
