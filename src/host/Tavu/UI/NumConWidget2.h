// The second count-against-need label the layouts use (a shop cell's
// "placed/limit"): a text and whether the need is reached, shown in the
// layout's own colours. Kept apart from NumConWidget, as the layouts keep them.
#pragma once

#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class NumConWidget2 : public Component {
public:
    void SetLabel(std::string_view text) { label = std::string(text); }
    void SetReach(bool reached) { reach = reached; }

    std::string label;
    bool reach = false;
};

}  // namespace Tavu
