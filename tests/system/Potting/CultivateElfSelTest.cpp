// The picker in cultivation mode: who is listed for a pot and in which order,
// the pot's own elf chosen at the start, the confirm button following the
// choice, the request, the reply that clears the chain for the planting
// dialog, and a pot that has gone by the time the chain reopens the picker.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Pyrell/LoginHelper.h"
#include "prepare_require/Base/UIFrame/CameraDragBlock.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/PottingFixture.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;

std::optional<bool> Working(const ElfInfo&) { return true; }

// The registered dialogs that stand (shown, focused or not): what the
// camera-drag count counts.
int Standing() {
    int n = 0;
    for (const auto& d : UIManager::Dialogs())
        if (auto* v = dynamic_cast<BaseView*>(InsOfClass(d.name)); v && v->ViewState == BaseView::Show) ++n;
    return n;
}

// Land 1 (pot 30101), cultivation values at level 1 with the first
// awakening's 1.1: 70101 11 on its main land, 70402 16.5 x 0.7 = 11.55 and
// 70401 11 x 0.7 = 7.7 on their second land, 70501 17.6; 70201 has no land
// 1. Elf 1 tends pot 2, whose crop grows.
std::string Elves() {
    std::string text = "elfs {";
    const std::pair<int, std::string> elves[] = {{1, "70101 level: 1 holderType: 2"}, {2, "70402 level: 1"},
                                                 {3, "70501 level: 1 holderType: 1"}, {4, "70401 level: 1"},
                                                 {5, "70201 level: 1"},               {6, "70101 level: 1"}};
    for (const auto& [key, rest] : elves)
        text += " elfsMap { key: " + std::to_string(key) + " value { cfgID: " + rest + " } }";
    return text + " }\n";
}

class CultivateElfSel : public PottingFixture {
protected:
    void EnterWithElves() {
        EnterLobby(lobbytest::EnterText(Elves() +
                                        Cultures(6, {{1, "cfgId: 30101"},
                                                     {2, "cfgId: 30101 elfKey: 1 " + Crop(20001, 1, kNow - 10, kNow + 100)}}) +
                                        "tasks { tasksMap { key: 2 value { state: 3 } } }\n"));
        ToScene("PottingController");
        Frames(30);
        // Elf 3 explores an area.
        GameData::Player->ElfDic.at(3)->RegisterElfInWorkCall(ElfInWorkTest::Bind<&Working>(), this);
        log.Clear();
    }
    // The pot's own tap opens the picker for a pot without an elf; any pot
    // may be given one the way the elf's tap does.
    static void OpenFor(int index) {
        UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                                   ViewArgs::Of(ElfSelDialog::Args{std::make_shared<CultivateElfSelHandler>(),
                                                                   ViewArgs::Of(Pot(1, index))}));
        Seconds(0.5);
    }
    static ElfSelDialog* D() { return ElfSelDialog::Ins; }
    static bool PickerShown() { return D() && D()->sceneObject && D()->ViewState == BaseView::Show; }
    static CultivateElfSelHandler* H() { return CultivateElfSelHandler::Current(); }
    static BaseElfCardItem* Card(int idx) {
        return D() && D()->loopGrid ? dynamic_cast<BaseElfCardItem*>(D()->loopGrid->ShownCell(idx - 1)) : nullptr;
    }
    static bool Tap(int idx) { return Card(idx) && Card(idx)->listener_clicker->Click(); }
    static bool ConfirmEnabled() { return D()->confirmBtn && D()->confirmBtn->touchEnabled; }
    template <typename R>
    static bool Shown(const R& node) {
        return node && node->gameObject()->activeInHierarchy();
    }
    static std::size_t Listeners() {
        const auto* list = TriggerMgr::ListOf(static_cast<int>(Enum::TriggerMgr::ElfSelectOk));
        return list ? list->size() : 0;
    }
    // The last select request's elf (0: none on the wire).
    static std::uint32_t SentElfKey() { return LastRequest<Veltara::C2G_CultureSelectElf>().elfkey(); }
};

TEST_F(CultivateElfSel, TheLandsElvesIdleBeforeBusyEachByItsUnroundedValue) {
    EnterWithElves();
    OpenFor(1);
    ASSERT_TRUE(PickerShown());
    // 70402 ranks above 70101 on its second land (11.55 against 11); equal
    // values stand by key; the explorer (17.6) and elf 1, busy in pot 2, come
    // after every idle one; 70201 is not listed.
    EXPECT_EQ(D()->ElfList, (std::vector<std::uint32_t>{2, 6, 4, 3, 1}));
    EXPECT_EQ(Card(1)->text_atrText->text, "12") << "the ceiling of 11.55";
    EXPECT_DOUBLE_EQ(Card(1)->img_singleLandIcon->gameObject()->transform()->localScale.x, 0.7);
    EXPECT_DOUBLE_EQ(Card(2)->img_singleLandIcon->gameObject()->transform()->localScale.x, 1.0);
    EXPECT_TRUE(Shown(Card(5)->tran_busyTip));
    // The scene is focused on the pot, the camera 4 units below it; no dimmer.
    EXPECT_EQ(C::Ins->Mode, C::GrooveFoucus);
    EXPECT_TRUE(PottingScene::Ins->IsInFocus(1, 1));
    EXPECT_DOUBLE_EQ(C::Ins->mainCam->localPosition.y, Pot(1, 1)->transform->position().y - 4);
    EXPECT_FALSE(H()->curElfIdxInPot);

    // No elf in the pot: confirm waits for a choice and goes off with it.
    EXPECT_FALSE(ConfirmEnabled());
    ASSERT_TRUE(Tap(2));
    EXPECT_EQ(H()->selectedElfIdx, 2);
    EXPECT_TRUE(Shown(Card(2)->tran_curSelFrame));
    EXPECT_TRUE(ConfirmEnabled());
    D()->OnElfUnSelect(2);
    EXPECT_FALSE(H()->selectedElfIdx);
    EXPECT_FALSE(Shown(Card(2)->tran_curSelFrame));
    EXPECT_FALSE(ConfirmEnabled());
    EXPECT_EQ(Errors(), Lines{});

    // Closing puts the scene back in play mode.
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.5);
    EXPECT_EQ(C::Ins->Mode, C::Normal);
    EXPECT_DOUBLE_EQ(C::Ins->mainCam->localPosition.y, 0);
}

TEST_F(CultivateElfSel, APotsOwnElfIsIdleAndChosenAtTheStartTakingItOutSendsNoKey) {
    EnterWithElves();
    ASSERT_TRUE(GameData::Player->ElfDic.at(1)->IsElfInWork().value_or(false)) << "its crop grows";
    OpenFor(2);
    EXPECT_EQ(D()->ElfList, (std::vector<std::uint32_t>{2, 1, 6, 4, 3}));
    EXPECT_EQ(H()->curElfIdxInPot, 2);
    EXPECT_EQ(H()->selectedElfIdx, 2);
    EXPECT_TRUE(Shown(Card(2)->tran_curSelFrame));
    EXPECT_FALSE(Shown(Card(2)->tran_busyTip)) << "the pot's own elf";
    EXPECT_FALSE(ConfirmEnabled());
    // Another elf: confirm goes on; back to the pot's own one: off again.
    ASSERT_TRUE(Tap(1));
    EXPECT_TRUE(ConfirmEnabled());
    EXPECT_FALSE(Shown(Card(2)->tran_curSelFrame));
    ASSERT_TRUE(Tap(2));
    EXPECT_FALSE(ConfirmEnabled());
    // Undone: confirming takes the elf out.
    D()->OnElfUnSelect(2);
    EXPECT_TRUE(ConfirmEnabled());
    ASSERT_TRUE(D()->confirmBtn->Click());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureSelectElf), 1u);
    EXPECT_EQ(SentElfKey(), 0u) << "no elfKey";
    EXPECT_TRUE(PickerShown()) << "open until the reply";
}

TEST_F(CultivateElfSel, TheReplyClearsTheChainOnceAndASecondReplyOpensNothing) {
    EnterWithElves();
    const std::size_t listeners = Listeners();
    OpenFor(1);
    EXPECT_EQ(Listeners(), listeners + 1);
    ASSERT_TRUE(Tap(1));
    ASSERT_TRUE(D()->confirmBtn->Click());
    EXPECT_EQ(SentElfKey(), 2u);
    // A plain dialog over the picker stands through the clear, and keeps
    // blocking the camera.
    UIManager::Ins->OpenDialog<UIItemAccessDialog>(ViewArgs::Of(UIItemAccessDialog::Args{10001}));
    const std::string reply =
        "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 2 } }";
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureSelectElf>(reply)));
    EXPECT_EQ(UIItemAccessDialog::Ins->ViewState, BaseView::Show);
    // The picker's close ran at once: back to play mode, no listener left.
    EXPECT_FALSE(D()->sceneObject);
    EXPECT_EQ(Listeners(), listeners);
    EXPECT_EQ(CameraDragBlock::DialogOpenCount(), Standing());
    EXPECT_EQ(GameData::Player->CultureGrooveTable.at(1).at(1)->CulturePot->Elf->Key, 2u);
    Seconds(0.5);
    // Then the planting dialog, for the same pot.
    ChainDialog* front = UIManager::Ins->GetCurChainDialog();
    EXPECT_EQ(front ? std::string(front->ClassName()) : "", "PlantSelDialog");
    EXPECT_EQ(CameraDragBlock::DialogOpenCount(), Standing());
    // The same reply again changes the pot record only.
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureSelectElf>(reply)));
    EXPECT_FALSE(D()->sceneObject);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(CultivateElfSel, AChainReopenForAPotThatHasGoneClosesThePicker) {
    EnterWithElves();
    OpenFor(1);
    auto handler = D()->ModeHandler;
    // The page's pots go (a switch, the scene left); the chain reopens the picker.
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.5);
    PottingScene::Ins->DestroyTabScene(1);
    Frames(1);
    log.Clear();
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                               ViewArgs::Of(ElfSelDialog::Args{handler, ViewArgs{}}));
    Seconds(0.5);
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(Errors(), (Lines{"CultivateElfSelHandler.OnPreOpen: the pot has gone; the picker closes"}));
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureSelectElf), 0u);
}

}  // namespace
}  // namespace layer::pottingtest
