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

void ScrollList::SetListItemCount(int count, bool resetPos) {
    count_ = std::max(0, count);
    if (resetPos) position_ = {0, 1};
    Layout();
}

ScrollList::Cell* ScrollList::CellFor(int index0) {
    for (auto& c : cells_)
        if (c.index == index0 && c.object) return &c;
    return nullptr;
}

ScrollList::Cell* ScrollList::TakeCell() {
    for (auto& c : cells_)
        if (c.index < 0 && c.object) return &c;
    GameObject* made = PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(cellPrefab, Content()->transform());
    if (!made) {
        if (!missing_logged_) LogMgr::LgError("ScrollList cell prefab not found: " + cellPrefab + " at " + gameObject()->Path());
        missing_logged_ = true;
        return nullptr;
    }
    cells_.push_back({made->SelfRef(), -1});
    return &cells_.back();
}

void ScrollList::Layout() {
    std::erase_if(cells_, [](const Cell& c) { return !c.object; });
    int first = std::min(window_first_, count_);
    int last = window_count_ < 0 ? count_ : std::min(count_, first + window_count_);
    // Cells leaving the view go back to the pool first, so they can be reused.
    for (auto& c : cells_)
        if (c.index >= 0 && (c.index < first || c.index >= last)) {
            c.index = -1;
            c.object->SetActive(false);
        }
    for (int i = first; i < last; ++i) {
        if (CellFor(i)) continue;
        Cell* c = TakeCell();
        if (!c) return;
        c->index = i;
        Ref<GameObject> obj = c->object;
        obj->SetActive(true);
        if (obj) obj->transform()->SetSiblingIndex(i - first);
    }
    RefreshAllShownItem();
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

void ScrollList::SetNormalizedPosition(Vector2 position) {
    auto clamp01 = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    position_ = {clamp01(position.x), clamp01(position.y)};
    auto copy = listeners_;
    Vector2 p = position_;
    for (auto& l : copy) Engine::Call("onValueChanged", [&] { l(p); });
}

void Scrollbar::SetValue(double v) {
    value_ = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    auto copy = listeners_;
    double val = value_;
    for (auto& l : copy) Engine::Call("onValueChanged", [&] { l(val); });
}

}  // namespace Tavu
