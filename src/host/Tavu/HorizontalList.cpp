/*
 * Places the shown cells of a sideways ScrollList and slides its content to match the scroll
 * position. Arrange does the placing; it runs on enable and from the keeper, a TimedItem that
 * repeats it while the object is active in the hierarchy. Cells look the other way, from their
 * parent up to the list, to read its viewport width and content offset.
 */
#include "host/Tavu/HorizontalList.h"

#include <algorithm>
#include <cmath>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/TimedItem.h"

namespace Tavu {

namespace {
// Keeps an infinite or NaN size out of the anchored positions by counting it as 0.
double Finite(double v) { return std::isfinite(v) ? v : 0; }

const bool kRegistered = [] {
    PrefabCacheUtil::RegisterKind("HorizontalList", [](GameObject* g) {
        g->GetOrAddComponent<ScrollList>();
        g->GetOrAddComponent<HorizontalList>();
    });
    PrefabCacheUtil::RegisterKind("ScrollListCell", [](GameObject* g) { g->GetOrAddComponent<ScrollListCell>(); });
    return true;
}();
}  // namespace

class HorizontalList::Keeper : public TimedItem {
public:
    // The list owns its keeper through keeper_, so the plain back pointer does not outlive its
    // target.
    explicit Keeper(HorizontalList* owner) : owner_(owner) {}

protected:
    void Advance(double) override {
        if (owner_->gameObject() && owner_->gameObject()->activeInHierarchy()) owner_->Arrange();
    }

private:
    HorizontalList* owner_;
};

// The keeper runs from the start: a component added to a standing object
// hears no enable.
HorizontalList::HorizontalList() : keeper_(std::make_unique<Keeper>(this)) {
    (void)kRegistered;
    keeper_->Begin();
}
HorizontalList::~HorizontalList() = default;

double HorizontalList::ViewportWidth() const { return std::max(0.0, Finite(gameObject()->transform()->sizeDelta.x)); }

// Falls back in order: the fixed cellWidth, the shown cell's own width, then the list's height,
// which makes the cell square.
double HorizontalList::WidthOf(int index0) const {
    if (cellWidth > 0) return cellWidth;
    auto* list = gameObject()->GetComponent<ScrollList>();
    Bindable* cell = list ? list->ShownCell(index0) : nullptr;
    const double own = cell && cell->sceneObject ? Finite(cell->sceneObject->transform()->sizeDelta.x) : 0;
    if (own > 0) return own;
    return std::max(0.0, Finite(gameObject()->transform()->sizeDelta.y));
}

// One width, that of the first shown cell, stands for all items, and gaps lie only between them: 5
// items of 100 with spacing 10 give 5 * 100 + 4 * 10 = 540.
double HorizontalList::ContentWidth() const {
    auto* list = gameObject()->GetComponent<ScrollList>();
    if (!list || list->ItemCount() == 0) return 0;
    std::vector<int> shown = list->ShownIndexes();
    const double width = WidthOf(shown.empty() ? -1 : shown.front());
    const int n = list->ItemCount();
    return n * width + (n - 1) * std::max(0.0, Finite(spacing));
}

void HorizontalList::Arrange() {
    auto* list = gameObject()->GetComponent<ScrollList>();
    if (!list) return;
    const double gap = std::max(0.0, Finite(spacing));
    for (int index : list->ShownIndexes()) {
        Bindable* cell = list->ShownCell(index);
        if (!cell || !cell->sceneObject) continue;
        cell->sceneObject->transform()->anchoredPosition.x = index * (WidthOf(index) + gap);
    }
    // Content 540 in a viewport of 300 overflows by 240, so a scroll position of 0.5 puts the
    // content at -120. Content that fits has overflow 0 and stays at 0.
    const double overflow = std::max(0.0, ContentWidth() - ViewportWidth());
    list->Content()->transform()->anchoredPosition.x = -list->normalizedPosition().x * overflow;
}

void HorizontalList::OnHostEnable() { Arrange(); }
// A destroyed object's memory remains until CollectDestroyed, so the keeper is stopped here
// instead of running on until the destructor.
void HorizontalList::OnHostDestroy() { keeper_->Stop(); }

ScrollList* ScrollListCell::List() const {
    GameObject* parent = gameObject()->parent();
    return parent ? ScrollList::Holding(parent) : nullptr;
}

// A list without a HorizontalList beside it answers with its own rectangle width.
double ScrollListCell::ViewportWidth() const {
    ScrollList* list = List();
    if (!list) return 0;
    if (auto* horizontal = list->gameObject()->GetComponent<HorizontalList>()) return horizontal->ViewportWidth();
    return std::max(0.0, Finite(list->gameObject()->transform()->sizeDelta.x));
}

double ScrollListCell::ContentX() const {
    ScrollList* list = List();
    return list ? Finite(list->Content()->transform()->anchoredPosition.x) : 0;
}

}  // namespace Tavu
