/*
 * Fills one list and two grids with numbered cells to try out list recycling. Start sets up each
 * list that is bound, and the first grid also gets an id and a function that picks a prefab by
 * index. The cells then receive their index and list id through ScrollCellIndex and show both as
 * text.
 */
#include "system/devscreens/TestRecycleList.h"

#include "host/Tavu/QZ.h"

namespace layer {

namespace {
// Indexed by the cell's index modulo 3, so every third cell, starting with the second, uses the
// other prefab.
constexpr std::string_view kCellPrefabs[] = {"prefabs/ui/test/TestRecycleListItem1",
                                             "prefabs/ui/test/TestRecycleListItem2",
                                             "prefabs/ui/test/TestRecycleListItem1"};

std::string CellText(int index1, int listId) {
    return "grid " + std::to_string(index1) + ", id " + std::to_string(listId);
}
}  // namespace

TestRecycleList::TestRecycleList() {
    Ins = this;
    cellPrefab_ = [this](int index0) { return CellPrefabOf(index0); };
    indexAnswer_ = [this](int index0) { return IndexAnswer(index0); };
}

TestRecycleList::~TestRecycleList() {
    // Cleared only if it still points here, so an old instance going away does not wipe out a
    // newer one.
    if (Ins == this) Ins = nullptr;
}

void TestRecycleList::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("list", list);
    b.Element("grid1", grid1);
    b.Element("grid2", grid2);
}

std::string TestRecycleList::CellPrefabOf(int index0) const {
    // Keeps the result in 0 to 2 even for a negative index: -1 % 3 is -1, plus 3 is 2, so the
    // third entry is used. Index 4 gives 1.
    return std::string(kCellPrefabs[((index0 % 3) + 3) % 3]);
}

void TestRecycleList::Start() {
    if (Tavu::ScrollList* l = list.get()) l->SetListItemCount(kListItems);
    if (Tavu::ScrollList* g = grid1.get()) {
        // The id, layout and prefab function are set before the count, so they are in place for
        // cells created from then on.
        g->listId = kGridId;
        g->SetGridLayout({10, 10, 3, 220});
        g->cellPrefabFor = cellPrefab_;
        g->SetListItemCount(500);
    }
    if (Tavu::ScrollList* g = grid2.get()) {
        g->SetGridLayout({10, 10, 3, 180});
        g->SetListItemCount(200);
    }
}

void TestRecycleList::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void TestRecycleListItem1::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("TextName", TextName); }

void TestRecycleListItem1::ScrollCellIndex(int index0, int listId) {
    // Shown counting from 1: index0 4 in list 2 gives "grid 5, id 2".
    index = index0 + 1;
    Tavu::QZ::SetText(TextName.get(), CellText(index, listId));
}

void TestRecycleListItem2::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("TextName", TextName); }

void TestRecycleListItem2::ScrollCellIndex(int index0, int listId) {
    index = index0 + 1;
    Tavu::QZ::SetText(TextName.get(), CellText(index, listId));
}

LAYER_REGISTER_CLASS(TestRecycleList);
LAYER_REGISTER_CLASS(TestRecycleListItem1);
LAYER_REGISTER_CLASS(TestRecycleListItem2);

}  // namespace layer
