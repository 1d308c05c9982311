// A row layout: its node's width follows the children that are alive and
// active: the left padding, their widths, the spacing between each two and
// the right padding. The host settles every row once a frame, at its end
// (after the layer's late update), so what a frame built or destroyed under
// a row shows in its width from the next frame on.
#pragma once

#include "host/Tavu/GameObject.h"

namespace hostres {
class Node;
}

namespace Tavu::UI {

class RowLayout : public Component {
public:
    RowLayout();
    ~RowLayout() override;
    RowLayout(const RowLayout&) = delete;
    RowLayout& operator=(const RowLayout&) = delete;

    double paddingLeft = 0;
    double paddingRight = 0;
    double spacing = 0;

    // The width the children ask for now.
    [[nodiscard]] double PreferredWidth() const;
    // Sets the node's width to it.
    void Settle();
    // The frame's pass: every live row, the deepest first, so a row inside
    // another is settled before the outer one measures it.
    static void SettleAll();
};

// The catalogue's row layout of a node (its horizontal_layout).
void ConfigureRowLayout(GameObject* g, const hostres::Node& node);

}  // namespace Tavu::UI
