/*
 * Cells live in one vector and are named by slot; a slot is either bound to an item through
 * slotOf_ or waiting in the pool of its prefab. Changes of count or window go through Layout,
 * which drops dead cells, pools those out of view, binds cells to the items that lack one and only
 * then fills. A fill runs script code that can report a new size or change the list again, so item
 * indexes, not cell pointers, are carried across fills, and moves of cells wait for the end of the
 * outermost FillPass. Measured heights feed running sums that give each item its top.
 */
#include "host/Tavu/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "host/Engine.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/PrefabCacheUtil.h"

namespace Tavu {

GameObject* ScrollList::Content() {
    GameObject* g = gameObject();
    GameObject* c = g->FindChild("Content");
    return c ? c : GameObject::Create("Content", g).get();
}

// The start may lie past the last item: ShownRange cuts it to the count on each read, so the wish
// survives until the list grows.
void ScrollList::SetViewWindow(int first, int count) {
    window_first_ = std::max(0, first);
    window_count_ = count;
    Layout();
}

void ScrollList::MoveToItemByIndex(int index0, double offset) {
    const int index = std::clamp(index0, 0, std::max(0, count_ - 1));
    lastMove = Move{index, std::isfinite(offset) ? offset : 0};
    // With the whole list shown no cell enters or leaves, so only a narrowed view is laid out
    // again.
    if (window_count_ >= 0 && window_first_ != index) {
        window_first_ = index;
        Layout(false);
    }
    // With 5 items, index 1 gives 1 - 1/4 = 0.75 and index 4 gives 0. Lists of one item or none
    // take 1, which also avoids dividing by zero.
    SetVerticalNormalizedPosition(count_ <= 1 ? 1.0 : 1.0 - static_cast<double>(index) / (count_ - 1));
}

void ScrollList::SetListItemCount(int count, bool resetPos) {
    count = std::max(0, count);
    // Sums up to the smaller count stay valid: going from 10 items to 6 keeps tops_[0..6]. The
    // measured heights themselves are kept, so items that come back are not measured afresh.
    if (count != count_) HeightsChangedFrom(std::min(count, count_));
    count_ = count;
    Layout();
    // Listeners hear the return to the start once the cells are in place.
    if (resetPos) SetNormalizedPosition({0, 1});
}

// Fills inside it place the cells their size changes move once, at its end.
class ScrollList::FillPass {
public:
    explicit FillPass(ScrollList& list) : list_(list) { ++list_.filling_; }
    ~FillPass() {
        // Passes nest, and only the outermost one places. The depth is lowered before PlaceFrom
        // runs, or PlaceFrom would just note the index again instead of moving cells.
        if (--list_.filling_ > 0 || list_.placeFrom_ < 0) return;
        list_.PlaceFrom(std::exchange(list_.placeFrom_, -1));
    }
    FillPass(const FillPass&) = delete;
    FillPass& operator=(const FillPass&) = delete;

private:
    ScrollList& list_;
};

namespace {
using Pools = std::vector<std::pair<std::string, std::vector<std::size_t>>>;
// The reference lasts only until a new prefab is added to pools, so it must not be held across
// another PoolOf call.
std::vector<std::size_t>& PoolOf(Pools& pools, std::string_view prefab) {
    for (auto& [name, slots] : pools)
        if (name == prefab) return slots;
    pools.emplace_back(std::string(prefab), std::vector<std::size_t>{});
    return pools.back().second;
}

// An item's entry in slotOf: set to a slot, or cleared while it still names
// that slot.
void Link(std::vector<int>& slotOf, int index0, std::size_t slot) {
    const auto i = static_cast<std::size_t>(index0);
    if (slotOf.size() <= i) slotOf.resize(i + 1, -1);
    slotOf[i] = static_cast<int>(slot);
}
// A pooled cell's index of -1 is accepted and changes nothing. The slot comparison protects an
// item that has since been bound to another cell.
void Unlink(std::vector<int>& slotOf, int index0, std::size_t slot) {
    const auto i = static_cast<std::size_t>(index0);
    if (index0 >= 0 && i < slotOf.size() && slotOf[i] == static_cast<int>(slot)) slotOf[i] = -1;
}
}  // namespace

// The entry alone is not enough: an object can be destroyed while its slot is still linked, until
// Compact runs. The pointer returned aims into cells_, so TakeCell or Compact can invalidate it.
const ScrollList::Cell* ScrollList::CellFor(int index0) const {
    if (index0 < 0 || static_cast<std::size_t>(index0) >= slotOf_.size()) return nullptr;
    const int slot = slotOf_[static_cast<std::size_t>(index0)];
    if (slot < 0) return nullptr;
    const Cell& c = cells_[static_cast<std::size_t>(slot)];
    return c.index == index0 && c.object ? &c : nullptr;
}

ScrollList::Cell* ScrollList::CellFor(int index0) {
    return const_cast<Cell*>(static_cast<const ScrollList*>(this)->CellFor(index0));
}

void ScrollList::Show(std::size_t slot, int index0) {
    Cell& c = cells_[slot];
    Unlink(slotOf_, c.index, slot);
    c.index = index0;
    Link(slotOf_, index0, slot);
}

// The link is cleared before the index, since Unlink needs the old index to find it.
void ScrollList::Pool(std::size_t slot) {
    Cell& c = cells_[slot];
    Unlink(slotOf_, c.index, slot);
    c.index = -1;
    std::vector<std::size_t>& heap = PoolOf(pool_, c.prefab);
    heap.push_back(slot);
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

void ScrollList::Compact() {
    if (std::none_of(cells_.begin(), cells_.end(), [](const Cell& c) { return !c.object; })) return;
    // Erasing shifts the later slots (with slot 1 gone, slot 2 becomes 1), so every link and pool
    // entry is rebuilt below.
    std::erase_if(cells_, [](const Cell& c) { return !c.object; });
    std::fill(slotOf_.begin(), slotOf_.end(), -1);
    pool_.clear();
    for (std::size_t slot = 0; slot < cells_.size(); ++slot) {
        const int index = cells_[slot].index;
        if (index < 0) {
            std::vector<std::size_t>& heap = PoolOf(pool_, cells_[slot].prefab);
            heap.push_back(slot);  // ascending: already a heap
            continue;
        }
        Link(slotOf_, index, slot);
    }
}

// The cell returned is in neither the pool nor slotOf_ and still has index -1; the caller must
// bind it with Show.
ScrollList::Cell* ScrollList::TakeCell(int index0) {
    const std::string prefab = cellPrefabFor ? cellPrefabFor(index0) : cellPrefab;
    // The first pooled cell of that prefab; one whose object has gone leaves
    // the pool here and the list at the next compaction.
    std::vector<std::size_t>& heap = PoolOf(pool_, prefab);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        const std::size_t slot = heap.back();
        heap.pop_back();
        Cell& c = cells_[slot];
        if (c.index < 0 && c.object && c.prefab == prefab) return &c;
    }
    GameObject* made = PrefabCacheUtil::CreateListCell(prefab, Content()->transform());
    if (!made) {
        if (!missing_logged_) LogMgr::LgError("ScrollList cell prefab not found: " + prefab + " at " + gameObject()->Path());
        missing_logged_ = true;
        return nullptr;
    }
    // Growing the vector can move all cells, which ends the life of any Cell pointer or reference
    // taken earlier.
    cells_.push_back({made->SelfRef(), -1, prefab});
    return &cells_.back();
}

void ScrollList::SetGridLayout(GridLayout layout) {
    layout.columns = std::max(1, layout.columns);
    layout_ = layout;
    has_layout_ = true;
    grid = true;
    for (auto& c : cells_)
        if (c.index >= 0 && c.object) Place(c);
}

// A grid layout wins over measured heights, which set only y and leave x alone. With neither, the
// cell keeps the position it has.
void ScrollList::Place(Cell& cell) const {
    if (sized_ && !has_layout_ && cell.object && cell.index >= 0) {
        cell.object->transform()->anchoredPosition.y = -Top(cell.index);
        return;
    }
    if (!has_layout_ || !cell.object || cell.index < 0) return;
    // With 3 columns item 7 falls in column 1, row 2. At width 100, no height given, gapX 10 and
    // gapY 20 it stands at (110, -240); y is negative because rows run downwards.
    const int column = cell.index % layout_.columns, row = cell.index / layout_.columns;
    const double height = layout_.itemHeight > 0 ? layout_.itemHeight : layout_.itemWidth;
    cell.object->transform()->anchoredPosition = {column * (layout_.itemWidth + layout_.gapX),
                                                  -row * (height + layout_.gapY)};
}

// The range is half open: 10 items with a window of 5 from 8 give {8, 10}, and a start of 12 gives
// the empty {10, 10}.
std::pair<int, int> ScrollList::ShownRange() const {
    const int first = std::min(window_first_, count_);
    const int last = window_count_ < 0 ? count_ : std::min(count_, first + window_count_);
    return {first, last};
}

void ScrollList::Layout(bool refillShown) {
    FillPass pass(*this);
    Compact();
    const auto [first, last] = ShownRange();
    // Cells leaving the view go back to the pool first, so they can be reused.
    for (std::size_t slot = 0; slot < cells_.size(); ++slot) {
        Cell& c = cells_[slot];
        if (c.index >= 0 && (c.index < first || c.index >= last)) {
            Pool(slot);
            c.object->SetActive(false);
        }
    }
    std::vector<int> fresh;
    for (int i = first; i < last; ++i) {
        if (CellFor(i)) continue;
        Cell* c = TakeCell(i);
        if (!c) return;
        // Show and Place work from the slot, which Show also writes into slotOf_.
        const auto slot = static_cast<std::size_t>(c - cells_.data());
        Show(slot, i);
        Place(cells_[slot]);
        // The handle is copied out and tested again after SetActive, so the sibling step relies on
        // neither the slot nor the object outlasting the activation.
        Ref<GameObject> obj = cells_[slot].object;
        obj->SetActive(true);
        if (obj) obj->transform()->SetSiblingIndex(i - first);
        fresh.push_back(i);
    }
    if (refillShown) {
        RefreshAllShownItem();
        return;
    }
    for (int index : fresh)
        if (Cell* c = CellFor(index)) Fill(*c);
}

// A cell without an envoy, or whose script object is no receiver, is passed over and not counted
// in fillCount.
void ScrollList::Fill(Cell& cell) {
    if (!cell.object || cell.index < 0) return;
    auto* envoy = cell.object->GetComponent<ScriptEnvoy>();
    auto* receiver = envoy ? dynamic_cast<ScrollCellReceiver*>(envoy->ScriptObj()) : nullptr;
    if (!receiver) return;
    ++fillCount;
    // Copied first, because the callback may change the list and move the cell this reference
    // names.
    int index = cell.index, id = listId;
    Engine::Call("ScrollCellIndex", [receiver, index, id] { receiver->ScrollCellIndex(index, id); });
}

void ScrollList::RefreshAllShownItem() {
    FillPass pass(*this);
    // Filling may change the list: walk the indexes taken now.
    for (int index : ShownIndexes())
        if (Cell* c = CellFor(index)) Fill(*c);
}

void ScrollList::RefreshItemByItemIndex(int index0) {
    FillPass pass(*this);
    if (Cell* c = CellFor(index0)) Fill(*c);
}

void ScrollList::OnItemSizeChanged(int index0) {
    if (index0 < 0 || index0 >= count_) return;
    Cell* cell = CellFor(index0);
    if (!cell) return;
    const double h = cell->object->transform()->sizeDelta.y;
    if (static_cast<int>(heights_.size()) < count_) heights_.resize(static_cast<std::size_t>(count_), -1);
    // Read before the write below, as it is the only record of the height the cells were placed
    // with.
    const double before = ItemHeight(index0);
    const bool wasSized = sized_;
    heights_[static_cast<std::size_t>(index0)] = std::isfinite(h) ? std::max(0.0, h) : 0;
    if (!sized_) default_height_ = heights_[static_cast<std::size_t>(index0)];
    sized_ = true;
    if (!wasSized) {
        // The first height is every unmeasured item's: all of them move.
        HeightsChangedFrom(0);
        PlaceFrom(0);
    } else if (ItemHeight(index0) != before) {
        // The sums must be cut back before placing, since Place reads them through Top. If
        // unmeasured items count as 60 and item 0 turns out to be 100, item 1 moves from -60 to
        // -100.
        HeightsChangedFrom(index0);
        PlaceFrom(index0);
    } else {
        Place(*cell);
    }
}

// Since at least one entry stays known, tops_[0] = 0 always remains as the base from which Top
// continues.
void ScrollList::HeightsChangedFrom(int index0) {
    // tops_[0..index0] hold the heights before index0, which stay.
    topsKnown_ = std::min(topsKnown_, static_cast<std::size_t>(std::max(0, index0)) + 1);
}

// Sums are extended only as far as asked: heights 60, 100, 60 give tops 0, 60, 160, 220. Asking
// for count_ yields the height of the whole content.
double ScrollList::Top(int index0) const {
    const auto i = static_cast<std::size_t>(std::clamp(index0, 0, count_));
    if (tops_.size() <= i) tops_.resize(i + 1);
    for (; topsKnown_ <= i; ++topsKnown_) tops_[topsKnown_] = tops_[topsKnown_ - 1] + ItemHeight(static_cast<int>(topsKnown_) - 1);
    return tops_[i];
}

void ScrollList::PlaceFrom(int index0) {
    if (filling_ > 0) {
        // The lowest index wins, because a changed height moves only the items after it: reports
        // for 7 and then 3 place from 3.
        placeFrom_ = placeFrom_ < 0 ? index0 : std::min(placeFrom_, index0);
        return;
    }
    const auto [first, last] = ShownRange();
    for (int i = std::max(first, index0); i < last; ++i)
        if (Cell* c = CellFor(i)) Place(*c);
}

double ScrollList::ItemHeight(int index0) const {
    if (index0 < 0 || index0 >= count_) return 0;
    const auto i = static_cast<std::size_t>(index0);
    return i < heights_.size() && heights_[i] >= 0 ? heights_[i] : default_height_;
}

double ScrollList::ViewportHeight() const {
    GameObject* g = gameObject();
    return g ? g->transform()->sizeDelta.y : 0;
}

// Content of 1000 in a viewport of 400 at y = 0.25 is offset by 0.75 * 600 = 450; content that
// fits gives 0.
double ScrollList::ContentOffsetY() const {
    const double content = Top(count_);
    return (1 - position_.y) * std::max(0.0, content - ViewportHeight());
}

Bindable* ScrollList::ShownCell(int index0) const {
    if (const Cell* c = CellFor(index0))
        if (auto* envoy = c->object->GetComponent<ScriptEnvoy>()) return envoy->ScriptObj();
    return nullptr;
}

std::vector<int> ScrollList::ShownIndexes() const {
    std::vector<int> out;
    const auto [first, last] = ShownRange();
    for (int i = first; i < last; ++i)
        if (CellFor(i)) out.push_back(i);
    return out;
}

namespace {
// NaN and both infinities become 0. A stored NaN would never equal itself, so the no-change tests
// of the setters would fail on every call.
double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
}  // namespace

void ScrollList::SetNormalizedPosition(Vector2 position) {
    const Vector2 p{Clamp01(position.x), Clamp01(position.y)};
    if (p == position_) return;
    position_ = p;
    // The copy lets a listener add others during the walk; those hear the next change. Each
    // listener gets this call's position even if an earlier one has moved the list on.
    auto copy = listeners_;
    for (auto& l : copy) Engine::Call("onValueChanged", [&] { l(p); });
}

void ScrollList::DragTo(Vector2 position) {
    if (dragging_) SetNormalizedPosition(position);
}

ScrollList* ScrollList::Holding(const GameObject* object) {
    for (const GameObject* g = object; g && !g->destroyed(); g = g->parent())
        if (auto* list = g->GetComponent<ScrollList>()) return list;
    return nullptr;
}

// The value is stored before the listeners run, so one that sets the same value again returns at
// the comparison.
void Scrollbar::SetValue(double v) {
    const double val = Clamp01(v);
    if (val == value_) return;
    value_ = val;
    auto copy = listeners_;
    for (auto& l : copy) Engine::Call("onValueChanged", [&] { l(val); });
}

}  // namespace Tavu
