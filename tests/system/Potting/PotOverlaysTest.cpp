// The pot overlays: which element shows over which groove in each mode, the
// two lock tips following task and level changes, the panels over their
// pots and sized to them, the swap and the removal with its refund, and the
// overlays of a page switch.
#include <gtest/gtest.h>

#include <set>

#include "client/culture.pb.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/ComWidget/LockTipWidget.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/Data/GameData.h"
#include "system/Potting/PotModeUIWidget.h"
#include "system/Potting/PotUI.h"
#include "system/Potting/PotsUIView.h"
#include "system/Potting/PottingFixture.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;
using Set = std::set<int>;

class PotOverlays : public PottingFixture {
protected:
    static PotUI* UI(int index, int page = 1) { return PotsUIView::Ins ? PotsUIView::Ins->PotUIAt(page, index) : nullptr; }
    // The grooves of page 1 whose element (by outlet) shows.
    static Set ShownOn(Tavu::Ref<Tavu::GameObject> PotUI::*element) {
        Set out;
        for (int i = 1; i <= 6; ++i)
            if (PotUI* ui = UI(i); ui && (ui->*element) && (ui->*element)->activeSelf()) out.insert(i);
        return out;
    }
    static Set DeleteShownOn() {
        Set out;
        for (int i = 1; i <= 6; ++i)
            if (PotUI* ui = UI(i); ui && ui->tran_delete && ui->tran_delete->gameObject()->activeSelf()) out.insert(i);
        return out;
    }
    static bool Choosing() { return UIMessageChoose::Ins && UIMessageChoose::Ins->ViewState == BaseView::Show; }
    // The tip's text and icon, "" while hidden, "none" without an overlay.
    static std::string TipShown(int index, int page = 1) {
        PotUI* ui = UI(index, page);
        if (!ui) return "none";
        auto* tip = Tavu::BoundOn<LockTipWidget>(ui->envoy_lock_tip.get());
        if (!tip || !tip->sceneObject->activeSelf()) return "";
        return tip->text->text + (tip->image->activeSelf() ? " [lock]" : "");
    }
};

// Pots at 1 and 2, 3 and 4 open and empty, 5 and 6 locked.
TEST_F(PotOverlays, EachElementShowsByModeAndGroove) {
    EnterPotting(4, {{1, "cfgId: 30101"}, {2, "cfgId: 30103"}});
    struct Case {
        const char* name;
        int mode;
        Set add, putDown, exchange, del, nameplate;
    };
    const Case cases[] = {
        {"play", C::Normal, {3, 4}, {}, {}, {}, {}},
        {"editing pot 1", C::GrooveEdit, {}, {3, 4, 5, 6}, {2}, {1}, {1}},
        {"choosing", C::GrooveEditChoose, {}, {}, {}, {}, {}},
        {"focus on pot 1", C::GrooveFoucus, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        C::Ins->SetMode(c.mode, {1, 1});
        Frames(1);
        EXPECT_EQ(ShownOn(&PotUI::envoy_addPanel), c.add) << c.name;
        EXPECT_EQ(ShownOn(&PotUI::envoy_putDownPanel), c.putDown) << c.name;
        EXPECT_EQ(ShownOn(&PotUI::envoy_exchangePanel), c.exchange) << c.name;
        EXPECT_EQ(DeleteShownOn(), c.del) << c.name;
        EXPECT_EQ(ShownOn(&PotUI::envoy_namePanel), c.nameplate) << c.name;
        C::Ins->SetMode(C::Normal, {1, 1});
    }
}

TEST_F(PotOverlays, PanelsFollowTheirPotsAndTakeTheSizeOfItsTouchBox) {
    EnterPotting(4, {{1, "cfgId: 30101"}, {2, "cfgId: 30103"}});
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    Frames(1);
    auto* exchange = Tavu::BoundOn<ExchangePanelWidget>(UI(2)->envoy_exchangePanel.get());
    ASSERT_NE(exchange, nullptr);
    // The touch box is 2.4 x 1 at scale 1.
    EXPECT_DOUBLE_EQ(exchange->frame->sizeDelta.x, 240);
    EXPECT_DOUBLE_EQ(exchange->frame->sizeDelta.y, 100);
    const Tavu::Vector3 over = Tavu::QZ::SwitchPosFromSceneToUI(Pot(1, 2)->transform->position());
    EXPECT_DOUBLE_EQ(UI(2)->envoy_exchangePanel->transform()->localPosition.y, over.y);
    const Tavu::Vector3 corner = Tavu::QZ::SwitchPosFromSceneToUI(Pot(1, 1)->anchor_rD->position());
    EXPECT_DOUBLE_EQ(UI(1)->tran_delete->localPosition.x, corner.x);
    // The buy panel keeps the layout's size.
    C::Ins->SetMode(C::Normal);
    Frames(1);
    auto* add = Tavu::BoundOn<PotAddPanelWidget>(UI(3)->envoy_addPanel.get());
    EXPECT_DOUBLE_EQ(add->frame->sizeDelta.x, 200);
}

// Level 1, two places open: place 3 can be unlocked now, place 4 waits for
// level 2. At level 2 places 4 to 6 are open and the first unmet one is on
// page 2, so page 1 keeps the one tip.
TEST_F(PotOverlays, TheNextPlaceAndTheFirstUnmetOneCarryTheTwoLockTips) {
    EnterLobby(lobbytest::EnterText("ostrelan { level: 1 guideID: 2 isCheckin: true }\n" + Cultures(2, {})));
    ToScene("PottingController");
    Frames(30);
    EXPECT_EQ(TipShown(3), "点击解锁");
    EXPECT_EQ(TipShown(4), "Reach level 2 [lock]");
    EXPECT_EQ(TipShown(5), "");
    EXPECT_EQ(TipShown(1), "") << "unlocked";
    // Mode changes leave the tips alone.
    C::Ins->SetMode(C::GrooveEditChoose);
    EXPECT_EQ(TipShown(4), "Reach level 2 [lock]");
    C::Ins->SetMode(C::Normal);
    Change("ostrelanChange { level: 2 guideID: 2 isCheckin: true }");
    EXPECT_EQ(TipShown(3), "点击解锁");
    EXPECT_EQ(TipShown(4), "");
}

// Page 2 at level 3 with task 2 open: place 8 shows the task, then the
// level once the task is done, then becomes the next place at level 4.
TEST_F(PotOverlays, ATaskGatedGrooveShowsItsTaskThenItsLevel) {
    EnterLobby(lobbytest::EnterText("ostrelan { level: 3 guideID: 2 isCheckin: true }\n" + Cultures(7, {})));
    ToScene("PottingController");
    Frames(30);
    C::Ins->SwitchTab(2);
    Frames(2);
    const std::string task = TipShown(2, 2);
    EXPECT_NE(task.find("[lock]"), std::string::npos) << task;
    EXPECT_EQ(task.rfind("Complete task ", 0), 0u) << task;
    Change("tasksChange { addUpdata { key: 2 value { state: 3 } } }");
    EXPECT_EQ(TipShown(2, 2), "Reach level 4 [lock]");
    Change("ostrelanChange { level: 4 guideID: 2 isCheckin: true }");
    EXPECT_EQ(TipShown(2, 2), "点击解锁");
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(TipShown(i, 2), "") << i;
}

TEST_F(PotOverlays, TheSwapSendsTheEditedPotAsTheFirstGroove) {
    EnterPotting(4, {{1, "cfgId: 30101"}, {2, "cfgId: 30103"}});
    C::Ins->SetMode(C::GrooveEdit, {1, 2});
    Frames(1);
    for (int target : {1, 4}) {
        Tavu::Ref<Tavu::GameObject> PotUI::*panel = target == 1 ? &PotUI::envoy_exchangePanel : &PotUI::envoy_putDownPanel;
        auto* btn = (UI(target)->*panel)->FindChild("btn")->GetComponent<Tavu::UIEventListener>();
        ASSERT_TRUE(btn && btn->Click()) << target;
        auto req = LastRequest<Veltara::C2G_CultureSwapPot>();
        EXPECT_EQ(std::vector<int>({req.pagea(), req.indexa(), req.pageb(), req.indexb()}), (std::vector<int>{1, 2, 1, target}));
    }
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureSwapPot>(
        "pageA: 1 indexA: 2 grooveDataA { cfgId: 2 unlock: true } pageB: 1 indexB: 4 "
        "grooveDataB { cfgId: 4 unlock: true pot { cfgId: 30103 } }")));
    EXPECT_EQ(C::Ins->Mode, C::GrooveEditChoose);
    EXPECT_EQ(ShownOn(&PotUI::envoy_exchangePanel), Set{});
    C::Ins->SetMode(C::Normal);
    EXPECT_EQ(ShownOn(&PotUI::envoy_addPanel), (Set{2, 3})) << "the buy panels follow the redrawn grooves";
}

TEST_F(PotOverlays, DeleteAsksWithTheLineFirstLevelPriceAndALateTapDoesNothing) {
    EnterPotting(4, {{1, "cfgId: 30101"}, {2, "cfgId: 30103"}});
    C::Ins->SetMode(C::GrooveEdit, {1, 2});
    Frames(1);
    ASSERT_TRUE(UI(2)->btn_delete->Click());
    ASSERT_TRUE(Choosing());
    EXPECT_EQ(UIMessageChoose::Ins->tipText->text, "Dismantle this pot? Growing crops are lost and 100 gold is refunded.");
    Frames(20);
    ASSERT_TRUE(UIMessageChoose::Ins->confirmBtn->Click());
    auto req = LastRequest<Veltara::C2G_CultureRemovePot>();
    EXPECT_EQ(req.page(), 1);
    EXPECT_EQ(req.index(), 2);
    Frames(30);
    // Leaving the edit hides the button at once; a tap on it then asks nothing.
    C::Ins->SetMode(C::GrooveEditChoose);
    EXPECT_FALSE(UI(2)->tran_delete->gameObject()->activeSelf());
    UI(2)->OnDeleteBtn();
    EXPECT_FALSE(Choosing());
}

TEST_F(PotOverlays, APageSwitchLeavesNoOverlayOfTheOldPageAndAGonePotIsRefused) {
    EnterPotting(12, {{1, "cfgId: 30101"}});
    ASSERT_EQ(PotsUIView::Ins->PotUIDic.size(), 1u);
    PotAddPanelWidget* add = Tavu::BoundOn<PotAddPanelWidget>(UI(3)->envoy_addPanel.get());
    ASSERT_NE(add, nullptr);
    Tavu::Ref<Tavu::GameObject> oldOverlay = UI(3)->sceneObject;
    C::Ins->SwitchTab(2);
    EXPECT_FALSE(oldOverlay);
    EXPECT_FALSE(PotsUIView::Ins->PotUIDic.contains(1));
    EXPECT_EQ(PotsUIView::Ins->PotUIDic.at(2).size(), 6u);
    // New overlays refresh from their Start, the frame after.
    EXPECT_FALSE(UI(1, 2)->envoy_addPanel->activeSelf());
    Frames(1);
    EXPECT_TRUE(UI(1, 2)->envoy_addPanel->activeSelf());
    // A panel kept past its pot refuses with a record.
    log.Clear();
    PotAddPanelWidget stray;
    stray.SetCultivatePot(nullptr);
    stray.OnBtnClick();
    EXPECT_EQ(Errors(), (Lines{"CultivatePot is nil"}));
    // Leaving the scene closes the layer and forgets every overlay.
    ToScene("LobbyController");
    EXPECT_TRUE(PotsUIView::Ins->PotUIDic.empty());
    EXPECT_NE(PotsUIView::Ins->ViewState, BaseView::Show);
}

}  // namespace
}  // namespace layer::pottingtest
