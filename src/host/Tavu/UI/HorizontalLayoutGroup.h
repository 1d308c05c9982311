// A horizontal layout of a node's children. The host places nothing by it;
// it records the alignment the layer asks for (a speech bubble leans to the
// side of its speaker), so a test can read it back.
#pragma once

#include "host/Tavu/GameObject.h"

namespace Tavu::UI {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class HorizontalLayoutGroup : public Component {
public:
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};

}  // namespace Tavu::UI
