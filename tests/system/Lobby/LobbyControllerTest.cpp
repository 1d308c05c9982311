// The lobby controller: what a visit builds and releases, the decoration
// bookkeeping, and the replies it handles (or that reach the player state
// after the lobby was left).
#include <gtest/gtest.h>

#include "client/decorate.pb.h"
#include "cfg_msg/entrust.pb.h"
#include "client/entrust.pb.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "system/Lobby/LobbyController.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbyScene.h"
#include "system/Lobby/LobbyView.h"
#include "system/Town/EntrustController.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::lobbytest {
namespace {

using Enum::Opcode;
using Tavu::LogLevel;

// A null list counts as zero, so an id with no list at all compares equal to one whose list has
// become empty.
std::size_t Listeners(Enum::TriggerMgr id) {
    const auto* list = TriggerMgr::ListOf(static_cast<int>(id));
    return list ? list->size() : 0;
}
// Counts the message layer's callbacks for one reply; the host's own registrations are counted
// apart, in Take.
std::size_t Handlers(Opcode op) {
    const auto* list = MessageMgr::ListOf(Enum::OpcodeNumber(op));
    return list ? list->size() : 0;
}
// Counts only items whose isValid is still set, since an item that has ended may still sit in the
// default schedule's list and must not pass for a leftover.
std::size_t LiveSchedules() {
    std::size_t n = 0;
    for (const auto& item : ScheduleUtil::Default()->scheduleList())
        if (item->isValid) ++n;
    return n;
}

// What a lobby visit registers with the bus, the message layer, the host and the schedule.
struct Footprint {
    // The counts have no labels: a position means what Take pushed there. Two footprints can be
    // compared only because Take builds both in the same order.
    std::vector<std::size_t> counts;
    friend bool operator==(const Footprint&, const Footprint&) = default;
    // Lets gtest print the numbers when a comparison fails. Read them against Take's push order:
    // eight trigger counts, then four pairs for the opcodes, then schedules and input actions, 18
    // in all.
    friend std::ostream& operator<<(std::ostream& os, const Footprint& f) {
        for (std::size_t n : f.counts) os << n << ' ';
        return os;
    }
};
// Takes a snapshot by counting, so it catches registrations that pile up or go missing, but not
// one listener swapped for another under the same id. Something new that the lobby registers must
// be added here to be covered.
Footprint Take() {
    Footprint f;
    for (auto id : {Enum::TriggerMgr::UnlockDecorate, Enum::TriggerMgr::OnTaskChange,
                    Enum::TriggerMgr::CharacterLevelChange, Enum::TriggerMgr::ItemGoldChange,
                    Enum::TriggerMgr::CheckinCloseTip, Enum::TriggerMgr::OnMainTaskChange,
                    Enum::TriggerMgr::LobbyDecorateChange, Enum::TriggerMgr::SceneNameShowHide})
        f.counts.push_back(Listeners(id));
    for (auto op : {Opcode::G2C_EntrustAccomplish, Opcode::G2C_EntrustRefuse, Opcode::G2C_EntrustGetData,
                    Opcode::G2C_WorkShopChangeDecorate}) {
        // Each reply is counted on both sides, the message layer and the host dispatcher, so a
        // release that reaches only one of them still changes the footprint.
        f.counts.push_back(Handlers(op));
        f.counts.push_back(static_cast<std::size_t>(Pyrell::ScriptMessageDispatcher::Registrations(Enum::OpcodeNumber(op))));
    }
    f.counts.push_back(LiveSchedules());
    f.counts.push_back(Veltara::InputManager::Instance().ActionCount());
    return f;
}

// What the entrust events carried, in order.
std::vector<std::string>& Seen() {
    // One list for the whole test process, because the bound callbacks are plain functions with no
    // fixture to write to. SetUp empties it before each test.
    static std::vector<std::string> s;
    return s;
}
// The first argument holds an opener only when there is a level-up display to show; otherwise the
// cast gives null and the plain entry is recorded. Running the opener here stands in for the board
// that would open the display.
void OnAccomplish(const Values& args) {
    auto* opener = TriggerArg(args, 0).ObjectAs<EntrustController::LevelUpOpener>();
    Seen().push_back(opener ? "accomplish with display" : "accomplish");
    if (opener) (*opener)();
}
void OnRefuse(const Values&) { Seen().push_back("refuse"); }

class LobbyControllerTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Without this, entries from an earlier test would break the exact comparisons of Seen.
        Seen().clear();
    }
    // Call it before delivering the replies under test; events raised earlier are not recorded.
    static void ListenToEntrusts() {
        TriggerMgr::AddTrigger(Enum::TriggerMgr::OnEntrustAccomplish, TriggerMgr::Callback::Bind<&OnAccomplish>());
        TriggerMgr::AddTrigger(Enum::TriggerMgr::OnEntrustRefuse, TriggerMgr::Callback::Bind<&OnRefuse>());
    }
};

TEST_F(LobbyControllerTest, TheWakeOpensTheWindowTheLabelsUnderItAndRegistersTheLobbysReplies) {
    EnterLobby();
    ASSERT_NE(LobbyController::Ins, nullptr);
    ASSERT_NE(LobbyView::Ins, nullptr);
    EXPECT_EQ(UIManager::Ins->CurWindow, LobbyView::Ins);
    ASSERT_NE(LobbyItemUIView::Ins, nullptr);
    EXPECT_EQ(LobbyItemUIView::Ins->ViewState, BaseView::Show);
    ASSERT_TRUE(LobbyItemUIView::Ins->sceneObject);
    EXPECT_EQ(LobbyItemUIView::Ins->sceneObject->parent(), LobbyView::Ins->sceneObject.get());
    EXPECT_EQ(Veltara::SoundManager::Instance().bgMusic, "sounds/BGM_main.mp3");
    // Exactly one handler each: none would drop the reply, and two would run its callback twice.
    for (auto op : {Opcode::G2C_EntrustAccomplish, Opcode::G2C_EntrustRefuse, Opcode::G2C_EntrustGetData,
                    Opcode::G2C_WorkShopChangeDecorate})
        EXPECT_EQ(Handlers(op), 1u) << Enum::OpcodeNumber(op);
    EXPECT_EQ(Listeners(Enum::TriggerMgr::UnlockDecorate), 1u);
}

TEST_F(LobbyControllerTest, FiftyRoundTripsToTheTownLeaveNothingBehind) {
    // Each scene is measured once the window's clips have ended.
    EnterLobby();
    // 11 s is 660 frames at 60 per second; a schedule still pending from the first visit would
    // otherwise be counted in the first baseline and be gone in later ones.
    Seconds(11);  // the check-in tip's close has run
    ToTown();
    Seconds(0.5);
    // The baselines come from the first stay in town and the second visit to the lobby, so what is
    // set up once and kept is already in them. One listener left behind per trip would then fail
    // at round trip 0.
    const Footprint away = Take();
    EXPECT_EQ(LobbyController::Ins, nullptr);
    EXPECT_EQ(LobbyScene::Ins, nullptr);
    ToScene("LobbyController");
    Seconds(0.5);
    const Footprint inLobby = Take();
    for (int i = 0; i < 50; ++i) {
        ToTown();
        ASSERT_EQ(LobbyController::Ins, nullptr);
        ASSERT_EQ(LobbyScene::Ins, nullptr);
        Seconds(0.5);
        ASSERT_EQ(Take(), away) << "round trip " << i;
        ToScene("LobbyController");
        Seconds(0.5);
        ASSERT_EQ(Take(), inLobby) << "round trip " << i;
    }
    ToTown();
    Seconds(0.5);
    // The view instances outlive the visit; what must be gone is their scene object and the labels
    // they held.
    EXPECT_FALSE(LobbyView::Ins->sceneObject);
    EXPECT_FALSE(LobbyItemUIView::Ins->sceneObject);
    EXPECT_EQ(LobbyItemUIView::Ins->Count(), 0u);
    // The town window is looked up by class name, so both sides are compared as Object pointers.
    EXPECT_EQ(static_cast<Object*>(UIManager::Ins->CurWindow), InsOfClass("TownMainView"));
}

TEST_F(LobbyControllerTest, NewDecorationsFollowTheEntriesFlagsAndWhatThePlayerHasSeen) {
    EnterLobby(EnterText(R"pb(handbooks { handbooksMap { key: 80001 value { isNew: true } }
                                         handbooksMap { key: 80003 value { isNew: false } } })pb"));
    LobbyController* lobby = LobbyController::Ins;
    ASSERT_NE(lobby, nullptr);
    // Both entries are listed whatever their isNew flag says; the flag matters only to IsNew and
    // HaveNew.
    EXPECT_EQ(lobby->Decorates.size(), 2u);
    EXPECT_TRUE(lobby->IsNew(80001));
    EXPECT_FALSE(lobby->IsNew(80003));
    EXPECT_FALSE(lobby->IsNew(80002));  // not unlocked
    EXPECT_TRUE(lobby->HaveNew(1));
    EXPECT_FALSE(lobby->HaveNew(2));
    EXPECT_FALSE(lobby->HaveNew(99));  // no workshop row

    // The set is absent until the first AddDelNew, which is a different state from being empty.
    EXPECT_FALSE(lobby->DelNew.has_value());
    lobby->AddDelNew(80001);
    lobby->AddDelNew(80001);
    ASSERT_TRUE(lobby->DelNew.has_value());
    EXPECT_EQ(lobby->DelNew->size(), 1u);
    // Being in DelNew hides the entry's own flag without clearing it. That is why 80001 counts as
    // new again once ClearDelNew has dropped the set.
    EXPECT_FALSE(lobby->IsNew(80001));
    EXPECT_FALSE(lobby->HaveNew(1));
    // Reported to the server: absent again, not an empty set.
    lobby->ClearDelNew();
    EXPECT_FALSE(lobby->DelNew.has_value());
    EXPECT_TRUE(lobby->IsNew(80001));

    // Unlocked while the lobby is open: new at once.
    Change("handbooksChange { unlockItems: 80004 }");
    EXPECT_TRUE(lobby->IsNew(80004));
    // Workshop 2 had nothing new above, as 80003 was already seen; 80004 alone turns the answer.
    EXPECT_TRUE(lobby->HaveNew(2));
}

TEST_F(LobbyControllerTest, APlayerWithoutDecorationsHasNothingNew) {
    EnterLobby();
    LobbyController* lobby = LobbyController::Ins;
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->Decorates.empty());
    for (int id : {80001, 80002, 80003}) EXPECT_FALSE(lobby->IsNew(id));
    for (int ws : {1, 2, 3, 4}) EXPECT_FALSE(lobby->HaveNew(ws));
}

TEST_F(LobbyControllerTest, TheDecorationReplyAppliesItsBlockAndStoresTheChoiceOfAKnownWorkshopOnly) {
    EnterLobby();
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_WorkShopChangeDecorate>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 900 } } } } scenePartId: 2 decorateId: 80004")));
    // The block carries the new total, not a difference: 1200 gold becomes 900.
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 900);
    ASSERT_TRUE(GameData::Player->WorkshopDecorates.has_value());
    // The default player record names no workshop decorations, so this entry comes from the reply.
    EXPECT_EQ(GameData::Player->WorkshopDecorates->at(2), 80004);

    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_WorkShopChangeDecorate>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 800 } } } } scenePartId: 77 decorateId: 80004")));
    // The block is applied even though workshop 77 is unknown: gold goes from 900 to 800, while
    // the choice is not stored and an error is logged.
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 800);
    EXPECT_FALSE(GameData::Player->WorkshopDecorates->contains(77));
    EXPECT_TRUE(log.Has(LogLevel::Error, "LobbyController.WorkShopChangeDecorateCallback: no workshop row for scenePartId 77 "
                                         "decorateId 80004"));
}

TEST_F(LobbyControllerTest, EntrustRepliesInTheLobbyUpdateTheSlotsAndTellTheBoard) {
    EnterLobby();
    ListenToEntrusts();

    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustGetData>(
        "entrusts { entrustsList { cfgId: 1 deliveryItem { cfgId: 300 num: 2 } } entrustsList { cfgId: 3 } }")));
    EXPECT_EQ(GameData::Player->EntrustArr.size(), 2u);

    // Gold alone: no experience display.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustAccomplish>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1300 } } } } idx: 1 entrust { cfgId: 2 }")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 1300);
    // Slots are keyed from 1 while the reply's idx counts from 0: idx 1 lands in slot 2, where
    // entrust 2 replaces entrust 3.
    ASSERT_TRUE(GameData::Player->EntrustArr.contains(2));
    EXPECT_EQ(GameData::Player->EntrustArr.at(2)->cfg->entrust(), 2);
    // A level gained: the event carries the display's opener.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustAccomplish>(
        "changeData { ostrelanChange { level: 6 guideID: 2 isCheckin: true } } idx: 0 entrust { cfgId: 2 }")));
    // The level goes from 5 to 6, so the event brings an opener, and OnAccomplish has run it by
    // the time Deliver returns.
    ASSERT_NE(ECDTopWidgetDialog::Ins, nullptr);
    EXPECT_EQ(ECDTopWidgetDialog::Ins->ViewState, BaseView::Show);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustRefuse>("idx: 0 entrust { cfgId: 3 }")));
    EXPECT_EQ(GameData::Player->EntrustArr.at(1)->cfg->entrust(), 3);
    EXPECT_EQ(Seen(), (Lines{"accomplish", "accomplish with display", "refuse"}));
}

TEST_F(LobbyControllerTest, ADeliveryReplyAfterTheLobbyWasLeftStillAppliesItsBlockAndSlotAndNothingElse) {
    EnterLobby(EnterText("entrusts { entrustsList { cfgId: 1 } }"));
    ToScene("GatherController");
    // Listening starts after the lobby is left, so an empty Seen shows that no event was raised,
    // not that nobody was there to hear it.
    ListenToEntrusts();
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustAccomplish>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1500 } } } } idx: 0 entrust { cfgId: 2 }")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 1500);
    EXPECT_EQ(GameData::Player->EntrustArr.at(1)->cfg->entrust(), 2);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustRefuse>("idx: 0 entrust { cfgId: 3 }")));
    EXPECT_EQ(GameData::Player->EntrustArr.at(1)->cfg->entrust(), 3);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustGetData>("entrusts { entrustsList { cfgId: 1 } entrustsList { cfgId: 2 } }")));
    // The list reply replaces the single slot from the enter data with two, even outside the
    // lobby.
    EXPECT_EQ(GameData::Player->EntrustArr.size(), 2u);
    // No event, no dialog asked for.
    EXPECT_EQ(Seen(), Lines{});
    // Compares the whole error list, so any error logged since the clear fails the test.
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(LobbyControllerTest, AReplyThatNamesNoEntrustLeavesTheSlotAsItWas) {
    EnterLobby(EnterText("entrusts { entrustsList { cfgId: 1 } }"));
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_EntrustRefuse>("idx: 0")));
    // Slot 1, which idx 0 points at, keeps entrust 1 instead of being emptied or rebuilt from a
    // missing field.
    EXPECT_EQ(GameData::Player->EntrustArr.at(1)->cfg->entrust(), 1);
    // No refuse was sent: no dialog is asked to close.
    EXPECT_EQ(Errors(), (Lines{"EntrustController.EntrustRefuseCB: the reply carries no entrust for idx 0"}));
}

}  // namespace
}  // namespace layer::lobbytest
