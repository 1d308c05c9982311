// The host's scroll lists and bars (real changes only, the drag state).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/Engine.h"
#include "host/Tavu/ScrollList.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

class ScrollHost : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(R"(prefabs { path: "t/cell" })");
        root = Tavu::GameObject::Create("list");
        list = root->AddComponent<Tavu::ScrollList>();
        list->cellPrefab = "t/cell";
        bar = Tavu::GameObject::Create("bar")->AddComponent<Tavu::Scrollbar>();
        list->AddScrollListener([this](Tavu::Vector2 p) { listSeen.push_back(p.y); });
        bar->AddListener([this](double v) { barSeen.push_back(v); });
    }
    // The elf picker's tie: each follows the other.
    void Tie() {
        list->AddScrollListener([this](Tavu::Vector2 p) { bar->SetValue(p.y); });
        bar->AddListener([this](double v) { list->SetVerticalNormalizedPosition(v); });
    }
    std::shared_ptr<Tavu::GameObject> root;
    Tavu::ScrollList* list = nullptr;
    Tavu::Scrollbar* bar = nullptr;
    std::vector<double> listSeen, barSeen;
};

TEST_F(ScrollHost, ListAndBarTiedBothWaysSettleAfterOneChangeEach) {
    Tie();
    list->SetVerticalNormalizedPosition(0.25);
    EXPECT_EQ(listSeen, (std::vector<double>{0.25}));
    EXPECT_EQ(barSeen, (std::vector<double>{0.25}));
    bar->SetValue(0.75);
    EXPECT_EQ(listSeen, (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(barSeen, (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(list->normalizedPosition().y, 0.75);
    // Out of range: clamped on the bar, and the list follows the clamped value.
    bar->SetValue(3);
    EXPECT_EQ(list->normalizedPosition().y, 1);
    EXPECT_EQ(barSeen.back(), 1);
    EXPECT_TRUE(log.Messages(Tavu::LogLevel::Error).empty());
}

TEST_F(ScrollHost, ACallThatLeavesTheValueAsItWasTellsNobody) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    list->SetVerticalNormalizedPosition(1);  // the start is the top
    list->SetVerticalNormalizedPosition(7);  // clamped to where it is
    bar->SetValue(0);
    bar->SetValue(-2);
    bar->SetValue(nan);  // no number reads as 0
    EXPECT_TRUE(listSeen.empty());
    EXPECT_TRUE(barSeen.empty());
    list->SetNormalizedPosition({0.5, 1});  // the other axis is a change too
    EXPECT_EQ(listSeen, (std::vector<double>{1}));
}

TEST_F(ScrollHost, ANewCountReturnsToTheTopOnceTheCellsAreThere) {
    std::vector<int> cellsWhenHeard;
    list->AddScrollListener([&](Tavu::Vector2) { cellsWhenHeard.push_back(list->CellObjectCount()); });
    list->SetListItemCount(3);  // already at the top: nothing to hear
    EXPECT_TRUE(listSeen.empty());
    list->SetVerticalNormalizedPosition(0.5);
    list->SetListItemCount(4, false);
    EXPECT_EQ(listSeen, (std::vector<double>{0.5}));
    list->SetListItemCount(5);
    EXPECT_EQ(listSeen, (std::vector<double>{0.5, 1}));
    EXPECT_EQ(cellsWhenHeard, (std::vector<int>{3, 5}));  // the move by code, then the reset
}

TEST_F(ScrollHost, DraggingLastsFromBeginToEndOrUntilTheListIsHidden) {
    auto cell = Tavu::GameObject::Create("cell", Tavu::GameObject::Create("Content", root.get()).get());
    ASSERT_EQ(Tavu::ScrollList::Holding(cell.get()), list);
    EXPECT_EQ(Tavu::ScrollList::Holding(bar->gameObject()), nullptr);

    list->DragTo({0, 0.5});  // no drag: no move
    EXPECT_FALSE(list->isDragging());
    list->BeginDrag();
    EXPECT_TRUE(list->isDragging());
    list->DragTo({0, 0.5});
    EXPECT_EQ(listSeen, (std::vector<double>{0.5}));
    list->EndDrag();
    EXPECT_FALSE(list->isDragging());

    list->BeginDrag();
    root->SetActive(false);
    EXPECT_FALSE(list->isDragging());
    root->SetActive(true);
    EXPECT_FALSE(list->isDragging());
}

}  // namespace
}  // namespace layer
