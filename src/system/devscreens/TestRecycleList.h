// The recycling-list demo: one list of 22,220 items and two grids (id 200:
// 500 items in three columns of three cell kinds; 200 items in three
// columns), each cell naming its place. Pushed from the button board only
// through the game-start object, or made directly from its prefab.
#pragma once

#include <functional>
#include <string>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class TestRecycleList : public ScriptBehaviourBase {
    LAYER_CLASS(TestRecycleList)
public:
    static inline TestRecycleList* Ins = nullptr;
    static constexpr std::string_view kPrefab = "prefabs/ui/test/TestRecycleList";
    static constexpr int kListItems = 22220;
    static constexpr int kGridId = 200;

    Tavu::Ref<Tavu::ScrollList> list;
    Tavu::Ref<Tavu::ScrollList> grid1;
    Tavu::Ref<Tavu::ScrollList> grid2;

    TestRecycleList();
    ~TestRecycleList() override;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Start() override;
    void OnDestroy() override;

    // The first grid's cell prefab for an item: one of three, by index mod 3.
    [[nodiscard]] std::string CellPrefabOf(int index0) const;
    // The other index callback: always 0, and nothing uses it.
    [[nodiscard]] int IndexAnswer(int) const { return 0; }

private:
    std::function<std::string(int)> cellPrefab_;
    std::function<int(int)> indexAnswer_;
};

// Identical cells of the demo: "grid N, id ID" with the 1-based index.
class TestRecycleListItem1 : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(TestRecycleListItem1)
public:
    Tavu::Ref<Tavu::UI::UIText> TextName;
    int index = 0;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void ScrollCellIndex(int index0, int listId) override;
};

class TestRecycleListItem2 : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(TestRecycleListItem2)
public:
    Tavu::Ref<Tavu::UI::UIText> TextName;
    int index = 0;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void ScrollCellIndex(int index0, int listId) override;
};

}  // namespace layer
