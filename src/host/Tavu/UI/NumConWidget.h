// A count-against-need label: a text ("3/5") and whether the need is reached,
// which the layout shows in its own colours.
#pragma once

#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class NumConWidget : public Component {
public:
    void SetLabel(std::string_view text) { label = std::string(text); }
    void SetReach(bool reached) { reach = reached; }

    std::string label;
    bool reach = false;
};

}  // namespace Tavu
