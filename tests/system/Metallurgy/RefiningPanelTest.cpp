// The refining panel's cells on their arc as the list scrolls, the panel
// shown again after a mode switch, and the cauldron's timed steps going with
// the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/Tavu/HorizontalList.h"
#include "system/Metallurgy/MetallurgyFixture.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer::metallurgytest {
namespace {

class RefiningPanelTest : public MetallurgyFixture {
protected:
    // The base height the arc gives a cell now.
    static double ArcY(const MaterialItem& cell) {
        const double angle = (cell.rt_main->anchoredPosition.x + cell.rt_main->sizeDelta.x / 2 + *cell.ContentX) /
                                 *cell.ViewportWidth * std::numbers::pi / 2 +
                             std::numbers::pi / 4;
        return cell.Correction - std::sin(angle) * cell.OffsetY;
    }
    static int ArcSteps(const MaterialItem* cell) {
        int n = 0;
        for (const auto& item : ScheduleUtil::Default()->scheduleList()) n += item && item->target() == cell;
        return n;
    }
};

TEST_F(RefiningPanelTest, CellsLieOnAnArcThatFollowsTheScrollAndIsRecomputedOnlyOnAMove) {
    OpenAlchemy();
    Frames(2);
    MaterialItem* first = Cell(1);
    MaterialItem* third = Cell(3);
    ASSERT_TRUE(first && third);
    ASSERT_EQ(first->ViewportWidth, 800);
    EXPECT_EQ(third->rt_main->anchoredPosition.x, 320) << "cells side by side";
    EXPECT_NEAR(first->rt_base->anchoredPosition.y, ArcY(*first), 1e-9);
    EXPECT_NEAR(third->rt_base->anchoredPosition.y, third->Correction - third->OffsetY, 1e-9)
        << "the cell centred on the viewport sinks most";

    // Nothing moved: the base is left as it is.
    first->rt_base->anchoredPosition.y = 999;
    Frames(2);
    EXPECT_EQ(first->rt_base->anchoredPosition.y, 999);

    // Scrolled to the end: the content moves left by the overflow and the arc follows.
    P().listview->SetNormalizedPosition({1, 1});
    Frames(2);
    EXPECT_EQ(first->listCell->ContentX(), -(9 * 160 - 800));
    EXPECT_NEAR(first->rt_base->anchoredPosition.y, ArcY(*first), 1e-9);
    EXPECT_NE(first->rt_base->anchoredPosition.y, 999);

    // A disabled cell runs no step; without a viewport width the step removes itself.
    EXPECT_EQ(ArcSteps(first), 1);
    first->sceneObject->SetActive(false);
    Frames(1);
    EXPECT_EQ(ArcSteps(first), 0);
    first->sceneObject->SetActive(true);
    EXPECT_EQ(ArcSteps(first), 1);
    first->ViewportWidth.reset();
    Frames(2);
    EXPECT_EQ(ArcSteps(first), 0);
}

TEST_F(RefiningPanelTest, ACellWithoutViewportWidthNeverAddsItsArc) {
    Login();
    EnterLobby(EnterText(Books() + Elves()));
    Frames(1);
    ToScene("MetallurgyController");
    // The list has not told its width when the cells start.
    ASSERT_NE(W().RefiningPanel(), nullptr);
    P().listview->gameObject()->transform()->sizeDelta.x = 0;
    Seconds(0.5);
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_EQ(Cell(1)->ViewportWidth, std::nullopt) << "a width of 0 counts as missing";
    EXPECT_EQ(ArcSteps(Cell(1)), 0);
}

TEST_F(RefiningPanelTest, ThePanelShownAgainResetsItsSlotsAnimationAndShowsAnEmptyMixOnAllMaterials) {
    OpenAlchemy(Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n");
    EXPECT_FALSE(W().script_mode_refining->activeSelf()) << "alchemy first, with a formula";
    ASSERT_TRUE(W().btn_refining->Click());
    Frames(2);
    ASSERT_TRUE(P().IsStart);
    auto* tab2 = Tavu::GameObject::FindByPath(W().sceneObject->Path() +
                                              "/script_mode_refining/script_page_togglegroup/tabs/tab2");
    ASSERT_TRUE(tab2 && tab2->GetComponent<Veltara::CusUIToggle>()->Click());
    ASSERT_TRUE(TapMaterial(10005));
    EXPECT_EQ(Slot(1)->Stage, 1);

    ASSERT_TRUE(W().btn_alchemy->Click());
    EXPECT_FALSE(W().script_mode_refining->activeSelf());
    ASSERT_TRUE(W().btn_refining->Click());
    EXPECT_EQ(P().anmt_selected->played.back(), "reset_selected");
    EXPECT_EQ(Slot(1)->Stage, 0);
    EXPECT_EQ(C().LastMaterialsSort, 5);
    EXPECT_EQ(P().listview->ItemCount(), 9);
    auto* tab5 = Tavu::GameObject::FindByPath(W().sceneObject->Path() +
                                              "/script_mode_refining/script_page_togglegroup/tabs/tab5");
    EXPECT_TRUE(tab5->GetComponent<Veltara::CusUIToggle>()->isOn());
}

TEST_F(RefiningPanelTest, TheCauldronsTimedStepsGoWithTheSceneAndTheStaleSceneOffersNoAnchor) {
    OpenAlchemy();
    bool ran = false;
    S().PlayRefiningAni([&ran] { ran = true; }, true);
    EXPECT_EQ(S().PendingSteps(), 2u);
    MetallurgyScene* scene = &S();
    JumpController::JumpToController("LobbyController");
    Frames(200);
    EXPECT_FALSE(ran);
    EXPECT_EQ(scene->PendingSteps(), 0u);
    log.Clear();
    EXPECT_EQ(scene->AnchorInUI(), std::nullopt);
    EXPECT_EQ(Errors(), (Lines{"MetallurgyScene: the cauldron scene has gone; it has no anchor"}));
}

}  // namespace
}  // namespace layer::metallurgytest
