/*
 * Keeps a process-wide list of rows, which a row joins in its constructor and leaves in its
 * destructor. ConfigureRowLayout fills a row's numbers from the catalogue, PreferredWidth adds
 * them to the children's widths, and Settle writes the sum to the node. SettleAll does this for
 * the whole list in depth order.
 */
#include "host/Tavu/UI/RowLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "host/prefabs.pb.h"

namespace Tavu::UI {

namespace {

// Never destroyed: a row still alive when the process exits (its scene held
// by the host's statics) unregisters after every static list has gone.
std::vector<RowLayout*>& rows() {
    static auto* r = new std::vector<RowLayout*>;
    return *r;
}

// NaN, infinite and negative widths count as 0, so one bad value cannot spoil the sum.
double Width(double w) { return std::isfinite(w) && w > 0 ? w : 0; }

int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent()) ++d;
    return d;
}

}  // namespace

RowLayout::RowLayout() { rows().push_back(this); }

RowLayout::~RowLayout() { std::erase(rows(), this); }

double RowLayout::PreferredWidth() const {
    const GameObject* owner = gameObject();
    if (!owner) return 0;
    double width = Width(paddingLeft) + Width(paddingRight);
    int counted = 0;
    for (const auto& child : owner->children()) {
        if (!child || child->destroyed() || !child->activeSelf()) continue;
        width += Width(child->transform()->sizeDelta.x);
        ++counted;
    }
    // Three counted children with spacing 10 add 20; a skipped child leaves no gap.
    if (counted > 1) width += Width(spacing) * (counted - 1);
    return width;
}

void RowLayout::Settle() {
    GameObject* owner = gameObject();
    if (owner && !owner->destroyed()) owner->transform()->sizeDelta.x = PreferredWidth();
}

void RowLayout::SettleAll() {
    std::vector<std::pair<int, RowLayout*>> live;
    for (RowLayout* row : rows())
        if (row->gameObject() && !row->gameObject()->destroyed()) live.emplace_back(Depth(row->gameObject()), row);
    // A root has depth 1 and its child 2, so descending order puts inner rows first; rows of equal
    // depth keep their list order.
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, row] : live) row->Settle();
}

void ConfigureRowLayout(GameObject* g, const hostres::Node& node) {
    if (!node.has_horizontal_layout()) return;
    auto* row = g->GetOrAddComponent<RowLayout>();
    const auto& layout = node.horizontal_layout();
    row->paddingLeft = Width(layout.padding_left());
    row->paddingRight = Width(layout.padding_right());
    row->spacing = Width(layout.spacing());
}

}  // namespace Tavu::UI
