// The host's scroll lists and bars (real changes only, the drag state),
// toggles and their groups, size fitters and the child-component search.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "host/Tavu/UI/UISizeFitter.h"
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

// Cells of a vertical list sized one by one, as a mail row tells its list:
// each stands below the heights before it, a size change moves the cells
// after it by the change, and the content's offset follows the total.
TEST_F(ScrollHost, CellsStandBelowTheHeightsBeforeThemAndASizeChangeMovesTheOnesAfter) {
    list->SetListItemCount(5);
    root->transform()->sizeDelta.y = 100;
    auto cell = [this](int i) { return list->Content()->children()[static_cast<std::size_t>(i)]->transform(); };
    auto tops = [&] {
        std::vector<double> out;
        for (int i = 0; i < 5; ++i) out.push_back(-cell(i)->anchoredPosition.y);
        return out;
    };
    const double heights[] = {40, 10, 25, 5, 30};
    for (int i = 0; i < 5; ++i) {
        cell(i)->sizeDelta.y = heights[i];
        list->OnItemSizeChanged(i);
    }
    EXPECT_EQ(tops(), (std::vector<double>{0, 40, 50, 75, 80}));
    list->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(list->ContentOffsetY(), 110 - 100);

    cell(2)->sizeDelta.y = 45;  // 20 more
    list->OnItemSizeChanged(2);
    EXPECT_EQ(tops(), (std::vector<double>{0, 40, 50, 95, 100}));
    EXPECT_EQ(list->ContentOffsetY(), 130 - 100);
    EXPECT_EQ(list->ItemHeight(2), 45);

    // A longer list: the new items take the first height measured until
    // measured themselves; a shorter one ends its content at its last item.
    list->SetListItemCount(7, false);
    EXPECT_EQ(-cell(6)->anchoredPosition.y, 130 + 40);
    EXPECT_EQ(list->ContentOffsetY(), 130 + 80 - 100);
    list->SetListItemCount(2, false);
    EXPECT_EQ(list->ContentOffsetY(), 0);  // 50 of content in a viewport of 100
}

// The cells of a narrowed view are reused as it moves; a cell whose object
// was destroyed is made again for its item.
TEST_F(ScrollHost, MovedViewsReuseTheirCellsAndADestroyedCellIsMadeAgain) {
    auto cells = [this](bool active) {
        std::vector<std::shared_ptr<Tavu::GameObject>> out;
        for (const auto& child : list->Content()->children())
            if (child->activeSelf() == active) out.push_back(child);
        return out;
    };
    list->SetListItemCount(10);
    list->SetViewWindow(0, 3);
    EXPECT_EQ(list->CellObjectCount(), 10);  // made while all were in view
    list->SetViewWindow(5, 3);
    EXPECT_EQ(list->ShownIndexes(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(list->CellObjectCount(), 10);
    for (const auto& pooled : cells(false)) pooled->Destroy();
    list->SetViewWindow(4, 3);  // 7's cell goes to 4
    EXPECT_EQ(list->ShownIndexes(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(list->CellObjectCount(), 3);
    cells(true).front()->Destroy();
    EXPECT_EQ(list->ShownIndexes().size(), 2u);
    list->SetListItemCount(10, false);
    EXPECT_EQ(list->ShownIndexes(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(list->CellObjectCount(), 3);
    EXPECT_EQ(cells(true).size(), 3u);
}

// Three tabs under a group node, a fourth toggle outside it, a size fitter.
constexpr std::string_view kTabs = R"(
prefabs { path: "t/tabs"
  children { name: "tabs" components: "CusUIToggleGroup"
    children { name: "a" components: "CusUIToggle" }
    children { name: "b" components: "CusUIToggle" children { name: "deep" components: "UIText" } }
    children { name: "c" components: "CusUIToggle" } }
  children { name: "alone" components: "CusUIToggle" }
  children { name: "fit" components: "UISizeFitter" } })";

class ToggleHost : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kTabs);
        root = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/tabs", nullptr);
        ASSERT_NE(root, nullptr);
        for (const char* name : {"tabs/a", "tabs/b", "tabs/c", "alone"}) {
            auto* t = root->FindPath(name)->GetComponent<Veltara::CusUIToggle>();
            ASSERT_NE(t, nullptr) << name;
            std::string tag = std::string(name).substr(std::string(name).rfind('/') + 1);
            t->AddListener([this, tag](bool on) { heard.push_back(tag + (on ? " on" : " off")); });
            toggles.push_back(t);
        }
        group = root->FindPath("tabs")->GetComponent<Veltara::CusUIToggleGroup>();
    }
    Tavu::GameObject* root = nullptr;
    std::vector<Veltara::CusUIToggle*> toggles;  // a, b, c, alone
    Veltara::CusUIToggleGroup* group = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ToggleHost, CatalogueTogglesJoinTheGroupAboveThemInChildOrder) {
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Toggles(), (std::vector<Veltara::CusUIToggle*>{toggles[0], toggles[1], toggles[2]}));
    EXPECT_EQ(toggles[3]->group(), nullptr);
    EXPECT_NE(root->FindPath("fit")->GetComponent<Tavu::UI::UISizeFitter>(), nullptr);
    EXPECT_TRUE(log.Messages(Tavu::LogLevel::Error).empty());
}

TEST_F(ToggleHost, TurningATabOnTurnsTheOtherOffFirstAndTheOnlyTabOnStaysOn) {
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a on", "a off", "b on"}));
    heard.clear();
    toggles[1]->SetIsOn(true);   // what it is: nobody hears
    toggles[1]->SetIsOn(false);  // the group's only tab on: refused
    EXPECT_TRUE(toggles[1]->Click());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(heard.empty());
    group->SetAllTogglesOff();
    EXPECT_EQ(heard, (std::vector<std::string>{"b off"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    group->allowSwitchOff = true;
    heard.clear();
    EXPECT_TRUE(toggles[2]->Click());
    EXPECT_TRUE(toggles[2]->Click());
    EXPECT_EQ(heard, (std::vector<std::string>{"c on", "c off"}));
}

TEST_F(ToggleHost, ATapReachesOnlyAnInteractableShownToggleWhileCodeAlwaysDoes) {
    Veltara::CusUIToggle* alone = toggles[3];
    EXPECT_TRUE(alone->Click());
    EXPECT_TRUE(alone->Click());
    alone->interactable = false;
    EXPECT_FALSE(alone->Click());
    alone->SetIsOn(true);
    alone->interactable = true;
    root->SetActive(false);
    EXPECT_FALSE(alone->Click());
    EXPECT_EQ(heard, (std::vector<std::string>{"alone on", "alone off", "alone on"}));
}

TEST_F(ToggleHost, ADestroyedTabLeavesItsGroup) {
    toggles[1]->SetIsOn(true);
    Tavu::QZ::Destroy(root->FindPath("tabs/b"));
    EXPECT_EQ(group->Toggles(), (std::vector<Veltara::CusUIToggle*>{toggles[0], toggles[2]}));
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(heard.back(), "a on");
}

TEST_F(ToggleHost, ChildComponentsOfTheObjectItsChildrenOrItsWholeSubtree) {
    Tavu::GameObject* tabs = root->FindPath("tabs");
    EXPECT_EQ(Tavu::QZ::GetChildComponents<Veltara::CusUIToggle>(tabs, false).size(), 3u);
    EXPECT_TRUE(Tavu::QZ::GetChildComponents<Tavu::UI::UIText>(tabs, false).empty());
    EXPECT_EQ(Tavu::QZ::GetChildComponents<Tavu::UI::UIText>(tabs).size(), 1u);
    EXPECT_EQ(Tavu::QZ::GetChildComponents<Veltara::CusUIToggleGroup>(tabs, false).size(), 1u);  // itself
    root->FindPath("tabs/c")->SetActive(false);
    EXPECT_EQ(Tavu::QZ::GetChildComponents<Veltara::CusUIToggle>(root).size(), 4u);  // inactive too
    Tavu::QZ::Destroy(tabs);
    EXPECT_TRUE(Tavu::QZ::GetChildComponents<Veltara::CusUIToggle>(tabs).empty());
}

}  // namespace
}  // namespace layer
