#include "host/Tavu/ScrollList.h"

#include <algorithm>
#include <cmath>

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

void ScrollList::SetViewWindow(int first, int count) {
    window_first_ = std::max(0, first);
    window_count_ = count;
    Layout();
}

void ScrollList::MoveToItemByIndex(int index0, double offset) {
    const int index = std::clamp(index0, 0, std::max(0, count_ - 1));
    lastMove = Move{index, std::isfinite(offset) ? offset : 0};
    if (window_count_ >= 0 && window_first_ != index) {
        window_first_ = index;
        Layout(false);
    }
    SetVerticalNormalizedPosition(count_ <= 1 ? 1.0 : 1.0 - static_cast<double>(index) / (count_ - 1));
}

void ScrollList::SetListItemCount(int count, bool resetPos) {
    count_ = std::max(0, count);
    Layout();
    // Listeners hear the return to the start once the cells are in place.
    if (resetPos) SetNormalizedPosition({0, 1});
}

ScrollList::Cell* ScrollList::CellFor(int index0) {
    for (auto& c : cells_)
        if (c.index == index0 && c.object) return &c;
    return nullptr;
}

ScrollList::Cell* ScrollList::TakeCell(int index0) {
    const std::string prefab = cellPrefabFor ? cellPrefabFor(index0) : cellPrefab;
    for (auto& c : cells_)
        if (c.index < 0 && c.object && c.prefab == prefab) return &c;
    GameObject* made = PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(prefab, Content()->transform());
    if (!made) {
        if (!missing_logged_) LogMgr::LgError("ScrollList cell prefab not found: " + prefab + " at " + gameObject()->Path());
        missing_logged_ = true;
        return nullptr;
    }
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

void ScrollList::Place(Cell& cell) const {
    if (sized_ && !has_layout_ && cell.object && cell.index >= 0) {
        double y = 0;
        for (int i = 0; i < cell.index; ++i) y += ItemHeight(i);
        cell.object->transform()->anchoredPosition.y = -y;
        return;
    }
    if (!has_layout_ || !cell.object || cell.index < 0) return;
    const int column = cell.index % layout_.columns, row = cell.index / layout_.columns;
    const double height = layout_.itemHeight > 0 ? layout_.itemHeight : layout_.itemWidth;
    cell.object->transform()->anchoredPosition = {column * (layout_.itemWidth + layout_.gapX),
                                                  -row * (height + layout_.gapY)};
}

void ScrollList::Layout(bool refillShown) {
    std::erase_if(cells_, [](const Cell& c) { return !c.object; });
    int first = std::min(window_first_, count_);
    int last = window_count_ < 0 ? count_ : std::min(count_, first + window_count_);
    // Cells leaving the view go back to the pool first, so they can be reused.
    for (auto& c : cells_)
        if (c.index >= 0 && (c.index < first || c.index >= last)) {
            c.index = -1;
            c.object->SetActive(false);
        }
    std::vector<int> fresh;
    for (int i = first; i < last; ++i) {
        if (CellFor(i)) continue;
        Cell* c = TakeCell(i);
        if (!c) return;
        c->index = i;
        Place(*c);
        Ref<GameObject> obj = c->object;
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

void ScrollList::Fill(Cell& cell) {
    if (!cell.object || cell.index < 0) return;
    auto* envoy = cell.object->GetComponent<ScriptEnvoy>();
    auto* receiver = envoy ? dynamic_cast<ScrollCellReceiver*>(envoy->ScriptObj()) : nullptr;
    if (!receiver) return;
    ++fillCount;
    int index = cell.index, id = listId;
    Engine::Call("ScrollCellIndex", [receiver, index, id] { receiver->ScrollCellIndex(index, id); });
}

void ScrollList::RefreshAllShownItem() {
    // Filling may change the list: walk the indexes taken now.
    for (int index : ShownIndexes())
        if (Cell* c = CellFor(index)) Fill(*c);
}

void ScrollList::RefreshItemByItemIndex(int index0) {
    if (Cell* c = CellFor(index0)) Fill(*c);
}

void ScrollList::OnItemSizeChanged(int index0) {
    if (index0 < 0 || index0 >= count_) return;
    Cell* cell = CellFor(index0);
    if (!cell) return;
    const double h = cell->object->transform()->sizeDelta.y;
    if (static_cast<int>(heights_.size()) < count_) heights_.resize(static_cast<std::size_t>(count_), -1);
    heights_[static_cast<std::size_t>(index0)] = std::isfinite(h) ? std::max(0.0, h) : 0;
    if (!sized_) default_height_ = heights_[static_cast<std::size_t>(index0)];
    sized_ = true;
    for (auto& c : cells_)
        if (c.index >= 0 && c.object) Place(c);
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

double ScrollList::ContentOffsetY() const {
    double content = 0;
    for (int i = 0; i < count_; ++i) content += ItemHeight(i);
    return (1 - position_.y) * std::max(0.0, content - ViewportHeight());
}

Bindable* ScrollList::ShownCell(int index0) const {
    for (auto& c : cells_)
        if (c.index == index0 && c.object)
            if (auto* envoy = c.object->GetComponent<ScriptEnvoy>()) return envoy->ScriptObj();
    return nullptr;
}

std::vector<int> ScrollList::ShownIndexes() const {
    std::vector<int> out;
    for (auto& c : cells_)
        if (c.index >= 0 && c.object) out.push_back(c.index);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
}  // namespace

void ScrollList::SetNormalizedPosition(Vector2 position) {
    const Vector2 p{Clamp01(position.x), Clamp01(position.y)};
    if (p == position_) return;
    position_ = p;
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

void Scrollbar::SetValue(double v) {
    const double val = Clamp01(v);
    if (val == value_) return;
    value_ = val;
    auto copy = listeners_;
    for (auto& l : copy) Engine::Call("onValueChanged", [&] { l(val); });
}

}  // namespace Tavu
