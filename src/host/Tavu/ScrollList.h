// The host's recycling list and staggered grid views. A list makes cells from
// its cell prefab under its content node for the items in view (all of them
// unless a test narrows the view), reuses cells that leave the view, and asks
// each shown cell to fill itself with ScrollCellIndex(0-based index, list id).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class Bindable;

// What a list cell's bound object answers.
class ScrollCellReceiver {
public:
    virtual ~ScrollCellReceiver() = default;
    virtual void ScrollCellIndex(int index0, int listId) = 0;
};

class ScrollList : public Component {
public:
    using ScrollListener = std::function<void(Vector2 normalizedPosition)>;

    std::string cellPrefab;
    int listId = 0;
    bool grid = false;

    // A grid's layout: the gaps between cells, the columns and the cell width
    // (the height is the width unless given); cells are placed by column and
    // row from the content's top left.
    struct GridLayout {
        double gapX = 0, gapY = 0;
        int columns = 1;
        double itemWidth = 0, itemHeight = 0;
    };
    void SetGridLayout(GridLayout layout);
    [[nodiscard]] const GridLayout& gridLayout() const { return layout_; }
    // The cell prefab of an item (0-based) when set, else cellPrefab; a pooled
    // cell is reused only for an item of the same prefab.
    std::function<std::string(int index0)> cellPrefabFor;

    // The number of items; the cells in view are made or reused and filled.
    void SetListItemCount(int count, bool resetPos = true);
    [[nodiscard]] int ItemCount() const { return count_; }
    // Fills every shown cell again.
    void RefreshAllShownItem();
    // Fills the cell of that item again when it is shown.
    void RefreshItemByItemIndex(int index0);
    // A vertical list's item heights: told that an item's size changed, the
    // list takes the height of its shown cell's rectangle and lays the shown
    // cells out again from the top, each below the items before it (an item
    // never measured counts as the first height measured).
    void OnItemSizeChanged(int index0);
    [[nodiscard]] double ItemHeight(int index0) const;
    // In canvas units: the viewport's height (the list's own rectangle) and
    // the content's vertical offset, 0 at the top and growing as it scrolls.
    [[nodiscard]] double ViewportHeight() const;
    [[nodiscard]] double ContentOffsetY() const;

    // The items in view: from first, count of them; a count below 0 shows all.
    void SetViewWindow(int first, int count);
    // Scrolls so that the item (0-based, held to the list) stands at the start
    // of the view, shifted by offset: a narrowed view starts there, the scroll
    // position follows; cells that come into view are filled, the others wait
    // for the caller's refresh. The last move is kept for tests.
    void MoveToItemByIndex(int index0, double offset = 0);
    struct Move {
        int index0 = 0;
        double offset = 0;
    };
    std::optional<Move> lastMove;

    // Scroll position, 0..1 on each axis (1 is the top); listeners hear every
    // real change, also one made by code, and nothing when a call leaves the
    // position as it was, so a list and a bar tied both ways settle at once.
    [[nodiscard]] Vector2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(Vector2 position);
    void SetVerticalNormalizedPosition(double y) { SetNormalizedPosition({position_.x, y}); }
    void AddScrollListener(ScrollListener listener) { listeners_.push_back(std::move(listener)); }

    // The player's drag of the list: from BeginDrag to EndDrag (or until the
    // list is disabled or destroyed) the list reads as being dragged; a drag
    // step moves the scroll position like any other change.
    void BeginDrag() { dragging_ = true; }
    void DragTo(Vector2 position);
    void EndDrag() { dragging_ = false; }
    [[nodiscard]] bool isDragging() const { return dragging_; }
    // The list that holds a scene object: the nearest one on it or above it.
    [[nodiscard]] static ScrollList* Holding(const GameObject* object);
    void OnHostDisable() override { dragging_ = false; }
    void OnHostDestroy() override { dragging_ = false; }

    // The node cells are made under ("Content" below the list).
    [[nodiscard]] GameObject* Content();
    // The bound object of the cell showing an item, or null.
    [[nodiscard]] Bindable* ShownCell(int index0) const;
    [[nodiscard]] std::vector<int> ShownIndexes() const;
    [[nodiscard]] int CellObjectCount() const { return static_cast<int>(cells_.size()); }
    int fillCount = 0;

private:
    struct Cell {
        Ref<GameObject> object;
        int index = -1;  // -1: pooled
        std::string prefab;
    };
    // Places the cells in view; refillShown false fills only those new to it.
    void Layout(bool refillShown = true);
    void Fill(Cell& cell);
    Cell* CellFor(int index0);
    [[nodiscard]] const Cell* CellFor(int index0) const;
    Cell* TakeCell(int index0);
    void Place(Cell& cell) const;
    // A cell's item: slotOf_ and the pool follow it.
    void Show(std::size_t slot, int index0);
    void Pool(std::size_t slot);
    // Drops the cells whose objects are gone and indexes the rest afresh.
    void Compact();
    // The top of an item in a list of measured heights: the heights before
    // it, summed in order and kept until one of them changes.
    [[nodiscard]] double Top(int index0) const;
    void HeightsChangedFrom(int index0);
    // The shown cells from that item on take their places; inside a fill
    // pass, once at its end.
    void PlaceFrom(int index0);
    [[nodiscard]] std::pair<int, int> ShownRange() const;
    class FillPass;

    int count_ = 0;
    int window_first_ = 0;
    int window_count_ = -1;
    Vector2 position_{0, 1};
    std::vector<Cell> cells_;
    std::vector<int> slotOf_;  // by item: its cell in cells_, -1 when none
    // Pooled cells by prefab (a list has one or a few): a heap of slots,
    // lowest first, the one reused first.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> pool_;
    std::vector<ScrollListener> listeners_;
    bool missing_logged_ = false;
    bool dragging_ = false;
    GridLayout layout_;
    bool has_layout_ = false;
    std::vector<double> heights_;  // by item; below 0 while never measured
    double default_height_ = 0;
    bool sized_ = false;
    mutable std::vector<double> tops_{0};  // tops_[i]: the heights of items 0..i-1
    mutable std::size_t topsKnown_ = 1;    // entries of tops_ that hold
    int filling_ = 0;              // depth of fill passes
    int placeFrom_ = -1;           // the first item a pass must place again
};

// A scroll bar: its value, 0..1; listeners hear every real change, also one
// made by code, and nothing when the value stays as it was.
class Scrollbar : public Component {
public:
    using Listener = std::function<void(double value)>;
    [[nodiscard]] double value() const { return value_; }
    void SetValue(double v);
    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }

private:
    double value_ = 0;
    std::vector<Listener> listeners_;
};

}  // namespace Tavu
