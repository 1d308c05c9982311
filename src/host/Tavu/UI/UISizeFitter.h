// The host's size fitter: sizes its rectangle to its content, with an extra
// width the layer may set (room for an icon beside a text). Its content is
// the text on its own object, measured by the host's text metric.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

class UISizeFitter : public Component {
public:
    double HorizontalAdd = 0;

    // The rectangle takes the text's preferred width (plus HorizontalAdd),
    // then its preferred height; without a text on the object, 0.
    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

}  // namespace Tavu::UI
