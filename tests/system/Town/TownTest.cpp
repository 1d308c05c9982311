// The town shell: the controller's visit (window, scene, music, the replies
// it takes and leaves), the window's bubbles and building buttons, the place
// dialog and its views, the icons, the camp's countdown and the lock tips.
#include <gtest/gtest.h>

#include <cmath>

#include "client/shop.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Town/BuildingItem.h"
#include "system/Town/EventItem.h"
#include "system/Town/NpcDialog.h"
#include "system/Town/TownController.h"
#include "system/Town/TownMainView.h"
#include "system/Town/TownPlaceDialog.h"
#include "system/Town/TownFixture.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer::towntest {
namespace {

using Enum::Opcode;
using Tavu::LogLevel;

// The replies whose handlers the tests count in and out of town. The first three, the Entrust
// ones, are also handled by the lobby and stay at one handler there; the other five drop to none.
constexpr Opcode kTownReplies[] = {Opcode::G2C_EntrustAccomplish, Opcode::G2C_EntrustRefuse, Opcode::G2C_EntrustGetData,
                                   Opcode::G2C_GetPrayData,       Opcode::G2C_GetStudy,      Opcode::G2C_ShopGetData,
                                   Opcode::G2C_ShopBuy,           Opcode::G2C_ShopRefreshGoods};

// The result is a flat list of 20 numbers, compared as a whole. Each of the eight opcodes gives
// two, its MessageMgr handlers and its dispatcher registrations, so entries 2k and 2k + 1 belong
// to opcode k. Entries 16 to 18 are the three trigger listener counts and entry 19 is the number
// of valid schedules. A mismatch at entry 9, for example, is the dispatcher registration of
// G2C_GetStudy.
std::vector<std::size_t> Footprint() {
    std::vector<std::size_t> f;
    for (Opcode op : kTownReplies) {
        f.push_back(Handlers(op));
        f.push_back(static_cast<std::size_t>(Pyrell::ScriptMessageDispatcher::Registrations(Enum::OpcodeNumber(op))));
    }
    for (auto id : {Enum::TriggerMgr::OnTaskChange, Enum::TriggerMgr::CharacterLevelChange,
                    Enum::TriggerMgr::TownPlaceDialogClose})
        f.push_back(Listeners(id));
    std::size_t schedules = 0;
    for (const auto& item : ScheduleUtil::Default()->scheduleList())
        if (item->isValid) ++schedules;
    f.push_back(schedules);
    return f;
}

// A missing slot gives a position far outside the half circle, so the EXPECT_NEAR checks fail
// instead of reading through a null object.
Tavu::Vector2 Placed(const std::string& slot) {
    Tavu::GameObject* g = Tavu::GameObject::FindByPath(slot);
    return g ? g->transform()->anchoredPosition : Tavu::Vector2{1e9, 1e9};
}

// The list is static because the Probe callbacks are static functions with no object to write to.
// It outlives a single test, so a test clears it before use.
std::vector<std::string>& ShopEvents() {
    static std::vector<std::string> seen;
    return seen;
}
// Turns each shop trigger into a line of text. "goods 1 0" is the goods trigger with the shop type
// and the index taken from the buy reply.
struct Probe {
    static void Goods(const Values& a) { ShopEvents().push_back("goods " + a[0].ToText() + " " + a[1].ToText()); }
    static void Shop(const Values& a) { ShopEvents().push_back("shop " + a[0].ToText()); }
};

class TownTest : public TownFixture {};

TEST_F(TownTest, AVisitOpensWindowSceneAndMusicTakesTheTownsRepliesAndBackLeavesThemToTheLobby) {
    EnterTown();
    TownController* town = TownController::Ins;
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(UIManager::Ins->CurWindow, TownMainView::Ins);
    ASSERT_TRUE(town->sceneView);
    // The scene object hangs under the shared scene root and not under the window, so it has to be
    // removed separately on leaving; the check after the way back covers that.
    EXPECT_EQ(town->sceneView->parent(), DefaultSceneObjectInfo::SceneRoot->gameObject());
    EXPECT_EQ(Veltara::SoundManager::Instance().bgMusic, "sounds/BGM_village.mp3");
    for (Opcode op : kTownReplies) EXPECT_EQ(Handlers(op), 1u) << Enum::OpcodeNumber(op);

    // Prayer and study data are stored here; their dialogs are not in this build.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_GetPrayData>("pray { days: 3 isPrayed: true }")));
    ASSERT_TRUE(GameData::Player->PrayData.has_value());
    EXPECT_EQ(GameData::Player->PrayData->Days, 3);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_GetStudy>("study { cfgIDs: [7, 8] canStudyCount: 2 }")));
    ASSERT_TRUE(GameData::Player->StudyData.has_value());
    EXPECT_EQ(GameData::Player->StudyData->CanStudyCount, 2);

    Veltara::SoundManager::Instance().effects.clear();
    ASSERT_TRUE(Click(P(kWindow, "backBtn")));
    // The last sound is compared, not the first, so others played by the same click would not
    // matter.
    ASSERT_FALSE(Veltara::SoundManager::Instance().effects.empty());
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.back().path, "sounds/door.mp3");
    // The scene change takes effect on the next frame, not inside the click.
    Frames(1);
    ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController");
    // The controller's instance stays for the next visit; its scene object has gone.
    EXPECT_EQ(TownController::Ins, town);
    // The controller outlives the visit, but its reference to the destroyed scene object must test
    // false, or a later visit could take it for a live scene.
    EXPECT_FALSE(town->sceneView);
    for (Opcode op : {Opcode::G2C_GetPrayData, Opcode::G2C_GetStudy, Opcode::G2C_ShopGetData, Opcode::G2C_ShopBuy,
                      Opcode::G2C_ShopRefreshGoods})
        EXPECT_EQ(Handlers(op), 0u) << Enum::OpcodeNumber(op);
    // One handler, not two: the lobby has put its own in and the town's is gone.
    for (Opcode op : {Opcode::G2C_EntrustAccomplish, Opcode::G2C_EntrustRefuse, Opcode::G2C_EntrustGetData})
        EXPECT_EQ(Handlers(op), 1u) << "the lobby's own " << Enum::OpcodeNumber(op);
    // Prayer data outside the town has no listener: dropped, the town asks again on entry.
    EXPECT_FALSE(Deliver(Parse<Veltara::G2C_GetPrayData>("pray { days: 9 }")));
    // The stored 3 from the visit stays, since the dropped reply with 9 days was never applied.
    EXPECT_EQ(GameData::Player->PrayData->Days, 3);
}

TEST_F(TownTest, FiftyRoundTripsKeepOneControllerAndLeaveNoRegistrationListenerOrSchedule) {
    EnterTown();
    Seconds(11);  // the lobby's check-in tip has closed
    TownController* town = TownController::Ins;
    ToScene("LobbyController");
    Seconds(0.5);
    // Both baselines are taken after the town has been entered once, so what a first visit sets up
    // for good is not mistaken for a leak. Each later trip must match them exactly, which catches
    // a lost registration as well as an extra one.
    const std::vector<std::size_t> inLobby = Footprint();
    ToTown();
    Seconds(0.5);
    const std::vector<std::size_t> inTown = Footprint();
    for (int i = 0; i < 50; ++i) {
        ToScene("LobbyController");
        // The half second lets the scene change and what it starts settle, as it did before the
        // baselines were taken; a different wait could count schedules that are still running.
        Seconds(0.5);
        // ASSERT stops at the first trip that differs, so the number in the message is where the
        // drift began.
        ASSERT_EQ(Footprint(), inLobby) << "round trip " << i;
        ToTown();
        Seconds(0.5);
        ASSERT_EQ(Footprint(), inTown) << "round trip " << i;
        ASSERT_EQ(TownController::Ins, town) << "round trip " << i;
    }
    EXPECT_EQ(Handlers(Opcode::G2C_ShopBuy), 1u);
}

TEST_F(TownTest, ShopRepliesInTheTownTellTheShopsAndOutsideStillApplyTheirChangeAndShopOpeningNothing) {
    EnterTown();
    std::vector<std::string>& seen = ShopEvents();
    seen.clear();
    TriggerMgr::AddTrigger(Enum::TriggerMgr::TownShopGoodsRefresh, TriggerMgr::Callback::Bind<&Probe::Goods>());
    TriggerMgr::AddTrigger(Enum::TriggerMgr::TownShopRefresh, TriggerMgr::Callback::Bind<&Probe::Shop>());
    // The parsed message is a temporary, and the cast to a const reference is what allows its
    // address to be taken. It lives until the end of this statement, which covers the call. The
    // shop must be held first, as the buy reply below updates an entry in it.
    GameData::Player->UpdateShopData(&static_cast<const Veltara::ShopData&>(
        Parse<Veltara::ShopData>("type: 1 nextTime: 1700009999 shopGoodses { cfgID: 10 num: 1 buyTimes: 0 discount: 10000 }")));

    Veltara::SoundManager::Instance().effects.clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopBuy>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1150 } } } } type: 1 idx: 0 "
        "goods { cfgID: 10 num: 1 buyTimes: 1 discount: 10000 }")));
    // The change block sets the amount, taking the 1200 gold of the entry data to 1150. The goods
    // are found by cfgID, hence at(10), while the trigger passes on idx 0. A purchase raises the
    // goods trigger alone, not the shop one.
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 1150);
    EXPECT_EQ(GameData::Player->Shops.at(1)->ShopGoodses.at(10)->BuyTimes, 1);
    ASSERT_FALSE(Veltara::SoundManager::Instance().effects.empty());
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.front().path, "sounds/purchase.mp3");
    EXPECT_EQ(seen, (Lines{"goods 1 0"}));

    // The same kind of replies now arrive in the lobby. Gold goes to 1100 and then 1000 and the
    // next refresh time is stored, so the data path works outside the town, while the sound and
    // the triggers belong to the visit.
    ToScene("LobbyController");
    seen.clear();
    Veltara::SoundManager::Instance().effects.clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopBuy>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1100 } } } } type: 1 idx: 0 "
        "goods { cfgID: 10 num: 1 buyTimes: 2 discount: 10000 }")));
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_ShopRefreshGoods>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1000 } } } } "
        "shop { type: 1 nextTime: 1700020000 }")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 1000);
    EXPECT_EQ(GameData::Player->Shops.at(1)->NextTime, 1700020000);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Veltara::SoundManager::Instance().effects.empty());
    // The probes are static functions, so no object's end takes them off; they are removed by hand
    // with the same binding that added them.
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::TownShopGoodsRefresh, TriggerMgr::Callback::Bind<&Probe::Goods>());
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::TownShopRefresh, TriggerMgr::Callback::Bind<&Probe::Shop>());
}

TEST_F(TownTest, ABubbleShowsForAnUnlockedBuildingWithTasksAndFollowsTaskChangesNotLevelChanges) {
    // The school (81) opens at level 5: at 4 its task 5 shows no bubble.
    EnterTown("tasksMap { key: 5 value { state: 1 } } tasksMap { key: 4 value { state: 2 value: 5 } }",
              "ostrelan { level: 4 guideID: 2 isCheckin: true }");
    const std::string school = P(kWindow, "group_tips/tip_81");
    const std::string adventurers = P(kWindow, "group_tips/tip_83");
    // The school's task is held, but the building is still locked, and the lock wins.
    EXPECT_FALSE(Active(school));
    ASSERT_TRUE(Active(adventurers));
    Tavu::GameObject* done = Find(adventurers + "/img_bg");
    ASSERT_NE(done, nullptr);
    // Task 4 is in state 2 with value 5, which gives the done picture; with value 3 further down
    // the same bubble shows rt_main instead.
    EXPECT_EQ(done->GetComponent<Tavu::UI::UIImage>()->sprite, "sprite/common/common/tip_mission/tip_mission_done.png");

    Change("ostrelanChange { level: 5 guideID: 2 isCheckin: true }");
    EXPECT_FALSE(Active(school)) << "a level change alone does not refresh the bubbles";
    // The changed task belongs to the adventurers, yet the school's bubble appears too: a task
    // change refreshes all the bubbles, and this one picks up the level reached before it.
    Task(4, 2, 3);
    EXPECT_TRUE(Active(school));
    EXPECT_TRUE(Active(adventurers + "/rt_main"));
}

TEST_F(TownTest, BuildingButtonsOpenTheUnlockedBuildingsViewAloneAfterTheWindowHasOpened) {
    // EnterTown is not used here because it runs the 30 frames of the open clip, and the first tap
    // has to fall inside that clip.
    EnterLobby(lobbytest::EnterText("tasks { tasksMap { key: 4 value { state: 1 } } }"));
    ToTown();
    // During the window's open clip a tap is ignored.
    ASSERT_TRUE(Click(P(kWindow, "btn_adventurer")));
    Frames(30);
    EXPECT_NE(TownPlaceDialog::Ins->ViewState, BaseView::Show);
    log.Clear();
    // The pub waits for task 3: silent.
    ASSERT_TRUE(Click(P(kWindow, "btn_pub")));
    Frames(30);
    EXPECT_NE(TownPlaceDialog::Ins->ViewState, BaseView::Show);
    // A locked building is a normal case and leaves no record.
    EXPECT_EQ(Errors(), Lines{});

    OpenPlace("btn_camp");
    ASSERT_EQ(TownPlaceDialog::Ins->ViewState, BaseView::Show);
    // The dialog holds one view per building and shows just the one asked for, so the other six
    // have to be hidden.
    for (const char* view : {"script_school", "script_church", "script_adventurer", "script_shop", "script_village",
                             "script_pub"})
        EXPECT_FALSE(Active(P(kPlace, view))) << view;
    EXPECT_TRUE(Active(P(kPlace, "script_camp")));
    // The dimmer closes it.
    TownPlaceDialog::Ins->OnBgClick();
    Frames(30);
    EXPECT_NE(TownPlaceDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(TownTest, IconsSpreadOverTheHalfCircleNpcsFirstAndALevelUnlockedFunctionJoinsAtOnce) {
    EnterTown("tasksMap { key: 4 value { state: 1 } }", "ostrelan { level: 2 guideID: 2 isCheckin: true }");
    OpenPlace("btn_adventurer");
    const std::string members = P(kPlace, "script_adventurer/group_members/");
    // With n icons, icon i stands at i * 180 / (n + 1) degrees, counted from the left end of the
    // half circle. Three icons give 45, 90 and 135 degrees, so at radius 200 member1 is at about
    // (-141.4, 141.4), member2 at (0, 200) and member3 at (141.4, 141.4).
    const double r = 200;
    const double c = std::sqrt(0.5) * r;
    struct Slot {
        const char* name;
        double x, y;
    };
    for (const Slot& s : {Slot{"member1", -c, c}, Slot{"member2", 0, r}, Slot{"member3", c, c}}) {
        const Tavu::Vector2 at = Placed(members + s.name);
        EXPECT_NEAR(at.x, s.x, 1e-9) << s.name;
        EXPECT_NEAR(at.y, s.y, 1e-9) << s.name;
    }
    // The NPC comes before the functions and has the background and the tip, as his task 4 is
    // waiting. The function in member2 has neither, and the fourth slot is hidden with three
    // icons.
    EXPECT_EQ(Find(members + "member1/img_icon")->GetComponent<Tavu::UI::UIImage>()->sprite, "sprite/npc/small/5.png");
    EXPECT_TRUE(Active(members + "member1/img_bg"));
    EXPECT_TRUE(Active(members + "member1/tip"));
    EXPECT_FALSE(Active(members + "member2/img_bg"));
    EXPECT_FALSE(Active(members + "member2/tip"));
    EXPECT_FALSE(Active(members + "member4"));

    // The market at level 2: NPCs 4 and 6, then 402 and 403; 417 opens at 3.
    TownPlaceDialog::Ins->Close();
    Frames(30);
    OpenPlace("btn_shop");
    const std::string market = P(kPlace, "script_shop/group_members/");
    EXPECT_TRUE(Active(market + "member4"));
    EXPECT_FALSE(Active(market + "member5"));
    // Four icons put the first at 180 / 5 = 36 degrees, x about -161.8. When the fifth joins, the
    // step is 30 degrees and the first moves out to about -173.2, so the whole row is placed again
    // and not just the new icon.
    EXPECT_NEAR(Placed(market + "member1").x, -r * std::cos(M_PI / 5), 1e-9);
    // The dialog is open during the change and is not reopened: unlike the window's bubbles, the
    // icons do follow a level change.
    Change("ostrelanChange { level: 3 guideID: 2 isCheckin: true }");
    EXPECT_TRUE(Active(market + "member5"));
    EXPECT_EQ(Find(market + "member5/img_icon")->GetComponent<Tavu::UI::UIImage>()->sprite,
              "sprite/common/func/icon_417.png");
    EXPECT_NEAR(Placed(market + "member1").x, -r * std::cos(M_PI / 6), 1e-9);
}

TEST_F(TownTest, AnIconClosesThePlaceDialogAndJumpsToItsNpcOrFunctionEvenDuringTheOpenClip) {
    EnterTown();
    ASSERT_TRUE(Click(P(kWindow, "btn_adventurer")));
    Frames(1);  // the place dialog still opens
    ASSERT_TRUE(Click(P(kPlace, "script_adventurer/group_members/member1/btn_event")));
    // Long enough for the place dialog to close and the NPC dialog to open after it. The close has
    // to work although the open clip was cut short.
    Frames(40);
    EXPECT_NE(TownPlaceDialog::Ins->ViewState, BaseView::Show);
    ASSERT_NE(NpcDialog::Ins, nullptr);
    EXPECT_EQ(NpcDialog::Ins->ViewState, BaseView::Show);
    // Closed before the second half, so that the next tap reaches the building button and the
    // place dialog opens on its own.
    UIManager::Ins->CloseDialog<NpcDialog>();
    Frames(30);

    OpenPlace("btn_adventurer");
    // Reading the requests empties the list, so the check below sees what the icon sends and
    // nothing from the earlier steps.
    NewRequests();
    ASSERT_TRUE(Click(P(kPlace, "script_adventurer/group_members/member2/btn_event")));
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_EntrustGetData)}));
}

TEST_F(TownTest, BadIconsAndPlaceViewsAreRecordedAndLeaveTheSlotsAsTheyWere) {
    EnterTown();
    OpenPlace("btn_adventurer");
    EventItem* icon = Tavu::BoundOn<EventItem>(Find(P(kPlace, "script_adventurer/group_members/member1")));
    ASSERT_NE(icon, nullptr);
    log.Clear();
    // The first call lacks the type, which is why the record has nothing after "type:"; the second
    // has a type, but one the icon does not know.
    icon->Refresh(std::nullopt, 5);
    icon->Refresh(3, 5);
    EXPECT_EQ(Errors(), (Lines{"EventItem.Refresh: type or id missing. type: cfgID: 5",
                               "EventItem.Refresh: unknown icon kind 3 id 5"}));
    // The arguments are checked before anything is stored, so a refused call leaves the icon on
    // its NPC and a tap still goes there. Type is the telling check here, since the refused calls
    // pass the same id 5.
    EXPECT_EQ(icon->Type, Enum::EventItem::npc);
    EXPECT_EQ(icon->CfgID, 5);

    // A view whose building id is no number, and one with fewer slots than icons.
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"(
        prefabs { path: "t/town/bad_id" binder: "ViewEnvoy" class_name: "BuildingItem"
                  tuning { key: "ID" value: "8x" } children { name: "group_members" } }
        prefabs { path: "t/town/small" binder: "ViewEnvoy" class_name: "BuildingItem"
                  tuning { key: "ID" value: "84" } tuning { key: "Radius" value: "100" }
                  children { name: "group_members"
                             children { name: "a" prefab: "prefabs/ui/town/item/EventItem" }
                             children { name: "b" prefab: "prefabs/ui/town/item/EventItem" }
                             children { name: "plain" } } })",
                                                "town tests"));
    log.Clear();
    // The records are compared in order, so bad_id has to be created first. It leaves one record,
    // with none from a refresh, while the small view reports the bad slot and then goes on to fill
    // the two it has.
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/town/bad_id", DefaultSceneObjectInfo::LayoutViewTrans);
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/town/small", DefaultSceneObjectInfo::LayoutViewTrans);
    Frames(1);
    EXPECT_EQ(Errors(), (Lines{"BuildingItem.Awake: the building ID is no number: 8x",
                               "BuildingItem.Awake: icon slot without an EventItem: plain",
                               "BuildingItem.Refresh: building 84 has 5 icons for 2 slots; the rest are not shown"}));
}

TEST_F(TownTest, TheCampCountsDownToTheMysteryShopsNextOpeningOnlyWhileItIsClosed) {
    EnterTown();
    // Stores a type 3 shop, the mystery shop, with the given opening and next opening in server
    // seconds. An open view does not react to this by itself, so the test calls Refresh or opens
    // the dialog afterwards.
    auto shop = [](std::int64_t open, std::int64_t next) {
        const auto data = Parse<Veltara::ShopData>("type: 3 openTime: " + std::to_string(open) +
                                                   " nextTime: " + std::to_string(next));
        GameData::Player->UpdateShopData(&data);
    };
    const std::string text = P(kPlace, "script_camp/text_next_time");

    // No mystery shop held: a record, no countdown.
    log.Clear();
    OpenPlace("btn_camp");
    EXPECT_FALSE(Active(text));
    EXPECT_EQ(Errors(), Lines{"BuildingCamp.Refresh: the player holds no mystery shop"});
    TownPlaceDialog::Ins->Close();
    Frames(30);

    // Closed again (its four hours are over), the next opening 3 hours ahead.
    OpenPlace("btn_camp");
    auto* camp = Tavu::BoundOn<BuildingCamp>(Find(P(kPlace, "script_camp")));
    ASSERT_NE(camp, nullptr);
    // Both times are taken from one reading of the server clock, so the gap to the next opening is
    // exactly 10800 s and shows as 03:00:00.
    const std::int64_t now = TimeUtil::GetServerSecond();
    shop(now - 5 * 3600, now + 3 * 3600);
    camp->Refresh();
    // The text is looked up anew on each call, so it gives what is shown at that moment.
    auto shown = [&] { return Find(text)->GetComponent<Tavu::UI::UIText>()->text; };
    ASSERT_TRUE(Active(text));
    EXPECT_EQ(shown(), "03:00:00后开启");
    Frames(1, 1);
    EXPECT_EQ(shown(), "02:59:59后开启");
    // One frame of 10798 s takes 10799 s left down to 1. A countdown that took off one second per
    // tick would show 02:59:58 here, so the text has to come from the clock.
    Frames(1, 10798);
    EXPECT_EQ(shown(), "00:00:01后开启");
    Frames(1, 1);
    // At zero the text is hidden and OpenTime is emptied, so no further tick has a time to count
    // to.
    EXPECT_FALSE(Active(text));
    EXPECT_FALSE(camp->OpenTime.has_value());
    TownPlaceDialog::Ins->Close();
    Frames(30);

    // Open now: no countdown.
    shop(TimeUtil::GetServerSecond() - 3600, TimeUtil::GetServerSecond() + 3600);
    OpenPlace("btn_camp");
    EXPECT_FALSE(Active(text));
}

TEST_F(TownTest, ABuildingsLockTipStandsWhileItIsLockedAndGoesWithTheTaskThatUnlocksIt) {
    // Task 3 unlocks building 87, and here it is accepted but not finished. Building 83 does not
    // wait for it and has no tip from the start.
    EnterTown("tasksMap { key: 3 value { state: 2 value: 0 } }");
    EXPECT_TRUE(Active("SceneRoot/town/87/tran_lockTip"));
    EXPECT_FALSE(Active("SceneRoot/town/83/tran_lockTip"));
    // State 3 finishes the task. The tip goes within the change itself, with no frame run and no
    // new visit, so the building in the scene has to listen for task changes.
    Task(3, 3, 1);
    EXPECT_FALSE(Active("SceneRoot/town/87/tran_lockTip"));
}

}  // namespace
}  // namespace layer::towntest
