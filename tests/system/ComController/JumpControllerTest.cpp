// The jump service from a logged-in lobby: functions and NPCs by id, the
// town's data request before its push, and the shops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/login.pb.h"
#include "client/shop.pb.h"
#include "client/town.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/SceneUtil.h"
#include "support/SessionFixture.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ComController/JumpController.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {
namespace {

using Enum::Opcode;
using Tavu::LogLevel;
using Tavu::SceneUtil;

// Enter data carries milliseconds, so SetUp sends this value times 1000. The shop times in these
// tests are plain seconds and are compared with it directly.
constexpr std::int64_t kNow = 1700000000;  // server seconds after the enter data

// Records the calls of the sorter hook. It is static because the hook is a plain function that
// cannot reach the fixture.
std::vector<std::string>& Sorted() {
    static std::vector<std::string> s;
    return s;
}
void SortGoods(std::int32_t type) { Sorted().push_back("sort " + std::to_string(type)); }

class JumpControllerTest : public SessionFixture {
protected:
    // The player enters at level 6 with task 2 completed, which unlocks the functions used below.
    // The log is cleared last, so errors from login and lobby loading do not reach the tests.
    void SetUp() override {
        SessionFixture::SetUp();
        Sorted().clear();
        Veltara::G2C_GetEnterData enter;
        enter.set_servertimestamp(kNow * 1000);
        enter.mutable_ostrelan()->set_level(6);
        (*enter.mutable_tasks()->mutable_tasksmap())[2].set_state(Enum::TaskState::TsCompleted);
        Enter(enter);
        log.Clear();
    }
    static std::uint16_t Op(Opcode o) { return Enum::OpcodeNumber(o); }
    [[nodiscard]] std::vector<std::string> Errors() const { return log.Messages(LogLevel::Error); }
    static std::string Refused(const std::string& dialog) { return "不存在要打开的弹窗. DialogTable: " + dialog; }
    // A shop as the town data or the shop data carries it.
    static Veltara::ShopData Shop(int type, std::int64_t openTime, std::int64_t nextTime) {
        Veltara::ShopData s;
        s.set_type(type);
        s.set_opentime(openTime);
        s.set_nexttime(nextTime);
        return s;
    }
    // Plays the server's part after a jump to the town was requested: the reply triggers the push
    // and the next frame loads the scene. Called without a pending town jump, it would fail at the
    // scene check.
    void GoToTown(const Veltara::G2C_GetTownData& reply = {}) {
        ASSERT_TRUE(Deliver(reply));
        Frames(1);
        ASSERT_EQ(SceneUtil::GetCurrentSceneName(), "TownController");
    }
};

// These functions belong to the lobby, where SetUp leaves the player, so no scene change and no
// pending jump is needed.
TEST_F(JumpControllerTest, AFunctionOfTheCurrentSceneActsAtOnce) {
    struct Case {
        std::int64_t func;
        std::string dialog;
    };
    for (const Case& c : {Case{411, "WarehouseDialog"}, Case{412, "NurseryDialog"}, Case{413, "HandaccountDialog"},
                          Case{414, "HandbookDialog"}, Case{415, "WorkshopDecorate"}, Case{416, "CheckinDialog"},
                          Case{420, "MailDialog"}}) {
        // Cleared in each round, because Errors is compared as a complete list.
        log.Clear();
        JumpController::JumpToFunc(c.func);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "JumpToFunc: " + std::to_string(c.func)));
        EXPECT_FALSE(JumpController::Pending().has_value());
        Frames(60);
        // A dialog not in this build yet is refused by name; one that is opens.
        if (ClassRegistry::Find(c.dialog)) EXPECT_EQ(Errors(), std::vector<std::string>{}) << c.func;
        else EXPECT_EQ(Errors(), (std::vector<std::string>{Refused(c.dialog)})) << c.func;
        // Back to no dialog, so the next opening is not queued behind this one.
        UIManager::Ins->ClearAllLink();
        Frames(60);
    }
    JumpController::JumpToFunc(410);
    // Function 410 asks the server for data first. The exact list also shows that the dialog
    // functions in the loop sent no request.
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Op(Opcode::C2G_EntrustGetData)}));
}

TEST_F(JumpControllerTest, LockedAndUnknownFunctionsAreRefusedWithTheErrorRecordOnly) {
    // Function 400 needs level 5, so level 3 locks it.
    GameData::Player->Level = 3;
    JumpController::JumpToFunc(400);
    JumpController::JumpToFunc(999);
    // Without the completed task 2, function 415 is locked although the level is high enough for
    // it.
    GameData::Player->TaskDic.clear();
    JumpController::JumpToFunc(415);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"func is lock. task: 0 level: 5", "_cfg.func not exists 999",
                                                  "func is lock. task: 2 level: 1"}));
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_FALSE(JumpController::Pending().has_value());
    // A refused jump is silent for the player: no tip appears, and the frame below changes no
    // scene.
    EXPECT_EQ(UITipsDialog::Ins, nullptr);
    Frames(1);
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
}

TEST_F(JumpControllerTest, ATownFunctionWaitsForTheTownDataAndTheTownsLoad) {
    JumpController::JumpToFunc(402);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "JumpToController: TownController"));
    // NewRequests hands out what was sent since its last call, so the check after GoToTown sees
    // the shop request alone.
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Op(Opcode::C2G_GetTownData)}));
    ASSERT_TRUE(JumpController::Pending().has_value());
    // The jump is remembered under the scene it waits for and is finished when that scene has
    // loaded.
    EXPECT_EQ(JumpController::Pending()->SceneName, "TownController");
    // No push before the reply.
    Frames(2);
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
    // The reply brings no sundry shop: its data is asked for once the town has loaded.
    GoToTown();
    EXPECT_FALSE(JumpController::Pending().has_value());
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Op(Opcode::C2G_ShopGetData)}));
    EXPECT_EQ(LastRequest<Veltara::C2G_ShopGetData>().type(), 1);
}

TEST_F(JumpControllerTest, AShopIsFetchedAgainWhenItsRefreshIsDueAndOpenedOtherwise) {
    Veltara::G2C_GetTownData town;
    *town.mutable_shop() = Shop(2, 0, kNow);
    JumpController::JumpToController("TownController");
    GoToTown(town);
    // Discards the town data request, so the next check sees only what ToFuncShop sends.
    NewRequests();
    // NextTime equal to now: due.
    JumpController::ToFuncShop(2);
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Op(Opcode::C2G_ShopGetData)}));
    // One second later than now is not yet due, so the stored data is used and no request goes
    // out.
    GameData::Player->UpdateShopData(&(*town.mutable_shop() = Shop(2, 0, kNow + 1)));
    JumpController::SetShopGoodsSorter(&SortGoods);
    log.Clear();
    JumpController::JumpToFunc(403);
    EXPECT_TRUE(NewRequests().empty());
    // The sorter receives the shop type, so this also proves that function 403 opened shop 2.
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"sort 2"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(JumpControllerTest, TheMysteryShopOpensOnlyInsideItsWindow) {
    // mysteriousRemainTime is 4 hours in the sample data.
    const std::int64_t remain = 4 * 3600;
    JumpController::SetShopGoodsSorter(&SortGoods);
    struct Case {
        std::int64_t openTime;
        std::string warning;  // empty: it opens
    };
    // At kNow it has just opened; at kNow - 14399 one second is left; at kNow - 14400 it is
    // closed; at kNow + 1 it has yet to open. The refresh time lies 100 seconds ahead, so only the
    // window decides.
    for (const Case& c : {Case{kNow, ""}, Case{kNow - remain + 1, ""}, Case{kNow - remain, "MysteryShop Close"},
                          Case{kNow + 1, "MysteryShop Not Open"}}) {
        Veltara::ShopData shop = Shop(3, c.openTime, kNow + 100);
        GameData::Player->UpdateShopData(&shop);
        log.Clear();
        JumpController::OpenShop(3);
        if (c.warning.empty()) {
            EXPECT_TRUE(Errors().empty()) << c.openTime;
            // Closed again so that the next round does not start behind an open dialog.
            UIManager::Ins->CloseDialog("MysteryShopDialog");
            continue;
        }
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning)) << c.openTime;
        EXPECT_TRUE(Errors().empty());
        ASSERT_NE(UITipsDialog::Ins, nullptr);
        EXPECT_EQ(UITipsDialog::Ins->Text->text, "Not open at this time.");
    }
    // One sort for each of the four rounds, including the two in which the shop was refused.
    EXPECT_EQ(Sorted().size(), 4u);
    log.Clear();
    JumpController::OpenShop(4);
    // An unknown shop type is recorded by its bare number.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"4"}));
}

TEST_F(JumpControllerTest, ALobbyFunctionFromTheTownPushesTheLobbyThenActs) {
    JumpController::JumpToController("TownController");
    GoToTown();
    log.Clear();
    JumpController::JumpToFunc(414);
    // The push is only started at this point; the dialog has to wait for the lobby, which loads in
    // the next frame.
    EXPECT_TRUE(Errors().empty());
    Frames(1);
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
    // The lobby window's main-task shortcut finds no main task for this player.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"MainTaskQuick.Refresh: no ongoing main task to show"}));
}

// A pending jump is good for one load only. If a different scene finishes first, the jump is
// dropped rather than carried out later in a scene the player reached another way.
TEST_F(JumpControllerTest, ALoadEndingElsewhereDropsThePendingJump) {
    JumpController::JumpToController("TownController");
    GoToTown();
    JumpController::JumpToFunc(414);
    // Some other load ends first (the host's own event).
    TriggerMgr::Trigger(Enum::TriggerMgr::OnSceneLoadedEnd, {"TownController", "GatherController"});
    EXPECT_FALSE(JumpController::Pending().has_value());
    log.Clear();
    Frames(1);
    // The push itself is not undone: the lobby still loads, but the handbook action no longer
    // follows.
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
    for (const auto& e : Errors()) EXPECT_EQ(e.find("HandbookDialog"), std::string::npos) << e;
}

TEST_F(JumpControllerTest, SceneChangesByName) {
    JumpController::JumpToController("LobbyController");  // the current scene, pushed again
    // An unknown name leaves the warning and nothing else; the frame below loads the lobby that
    // was pushed before it.
    JumpController::JumpToController("NoSuchController");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "JumpToController: NoSuchController"));
    log.Clear();
    Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "SceneUtil load scene LobbyController"));
    // Pushing the current scene reloads it without adding a second entry to the stack.
    EXPECT_EQ(SceneUtil::Stack(), (std::vector<std::string>{"LoginController", "LobbyController"}));
    JumpController::JumpToFunc(406);
    Frames(1);
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "GatherController");
    // This function's target is the scene itself, so the jump is complete as soon as the load
    // ends.
    EXPECT_FALSE(JumpController::Pending().has_value());
}

TEST_F(JumpControllerTest, NpcsAreReachedInTheSceneOfTheirBuilding) {
    JumpController::JumpToNpc(77);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"no npc cfg: 77"}));
    log.Clear();
    // NPC 1 lives in a lobby building: its dialog opens at once.
    JumpController::JumpToNpc(1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{}));
    // NPC 3 lives in the town.
    JumpController::JumpToNpc(3);
    // The building of NPC 3 decides the scene, and the town again needs its data before the push.
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Op(Opcode::C2G_GetTownData)}));
    ASSERT_TRUE(JumpController::Pending().has_value());
    // The type is kept with the pending jump, so after the load the NPC is opened and not a
    // function.
    EXPECT_EQ(JumpController::Pending()->Type, Enum::Jump::Type::Npc);
    log.Clear();
    GoToTown();
    EXPECT_FALSE(log.Has(LogLevel::Error, Refused("NpcDialog")));
    // An NPC that no building lists.
    GameData::GameDefine->NpcBuildingID.erase(5);
    log.Clear();
    JumpController::JumpToNpc(5);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"_cfg.building not exists"}));
    EXPECT_FALSE(JumpController::Pending().has_value());
}

}  // namespace
}  // namespace layer
