// Sideways recycling lists and their cells. A list node of kind
// "HorizontalList" is a ScrollList whose shown cells stand side by side from
// the content's left (each cellWidth plus spacing after the one before; a
// cellWidth of 0 takes each cell's own rectangle width) and whose content's
// anchored x follows the horizontal scroll position over the part of the
// content wider than the viewport (the list's own rectangle). The layout is
// kept in the frame's animation phase, so a drag shows in the next frame.
// A cell finds its list through its ScrollListCell.
#pragma once

#include <memory>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class ScrollList;

class HorizontalList : public Component {
public:
    HorizontalList();
    ~HorizontalList() override;

    double cellWidth = 0;
    double spacing = 0;

    // The viewport's width in canvas units; 0 while unknown.
    [[nodiscard]] double ViewportWidth() const;
    [[nodiscard]] double ContentWidth() const;
    // Places the shown cells and the content now.
    void Arrange();

    void OnHostEnable() override;
    void OnHostDestroy() override;

private:
    class Keeper;
    [[nodiscard]] double WidthOf(int index0) const;
    std::unique_ptr<Keeper> keeper_;
};

// The component of a list cell: it names the list that holds the cell.
class ScrollListCell : public Component {
public:
    // The nearest list above the cell; null when none.
    [[nodiscard]] ScrollList* List() const;
    // The holding list's viewport width; 0 when unknown or without a list.
    [[nodiscard]] double ViewportWidth() const;
    // The anchored x of the holding list's content; 0 without a list.
    [[nodiscard]] double ContentX() const;
};

}  // namespace Tavu
