// The game-entry replies: the enter data, the town data and the guide
// record, and the scene stack they drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/login.pb.h"
#include "client/town.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Veltara/SoundManager.h"
#include "support/SessionFixture.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {
namespace {

using Tavu::LogLevel;
using Tavu::SceneUtil;

std::vector<std::string>& Seen() {
    static std::vector<std::string> s;
    return s;
}
// Notes the scene current while the player state fires its events.
void OnLevel(const Values&) { Seen().push_back("level in " + SceneUtil::GetCurrentSceneName()); }

Veltara::G2C_GetEnterData SampleEnter() {
    Veltara::G2C_GetEnterData enter;
    enter.set_servertimestamp(1700000123456LL);
    enter.mutable_ostrelan()->set_level(6);
    enter.mutable_ostrelan()->set_guideid(1);
    auto& items = *enter.mutable_items()->mutable_itemsmap();
    items[500].set_cfgid(500);
    items[500].set_num(250);
    return enter;
}

class GameEntryTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Seen().clear();
    }
};

TEST_F(GameEntryTest, TheEnterDataSyncsTheClockFillsTheStateAndThenPushesTheLobby) {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::CharacterLevelChange, TriggerMgr::Callback::Bind<&OnLevel>());
    Login();
    log.Clear();
    ASSERT_TRUE(Deliver(SampleEnter()));
    EXPECT_TRUE(log.Has(LogLevel::Debug, "G2C_GetEnterData"));
    EXPECT_EQ(TimeUtil::GetServerSecond(), 1700000123);
    EXPECT_EQ(GameData::Player->LastLoginTime, 1700000123);
    EXPECT_EQ(GameData::Player->Level, 6);
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 250);
    // The push only starts the change: the lobby loads in the next frame.
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LoginController");
    for (const auto& s : Seen()) EXPECT_EQ(s, "level in LoginController");
    Frames(1);
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
    EXPECT_EQ(SceneUtil::Stack(), (std::vector<std::string>{"LoginController", "LobbyController"}));
    // The lobby's controller binds to the scene.
    EXPECT_FALSE(log.Has(LogLevel::Error, "ScriptEnvoy bind error : class not found LobbyController at Scene:LobbyController"));
}

TEST_F(GameEntryTest, TheTownDataOpensTheDoorStoresTheShopAndPushesTheTown) {
    Enter(SampleEnter());
    Veltara::G2C_GetTownData town;
    town.mutable_town()->mutable_hearsay()->add_hearsayids(3);
    town.mutable_shop()->set_type(1);
    town.mutable_shop()->set_nexttime(1700009999);
    JumpController::JumpToController("TownController");
    log.Clear();
    ASSERT_TRUE(Deliver(town));
    EXPECT_TRUE(log.Has(LogLevel::Debug, "G2C_GetTownData"));
    const auto& effect = Veltara::SoundManager::Instance().effects.back();
    EXPECT_EQ(effect.path, "sounds/door.mp3");
    ASSERT_TRUE(GameData::Player->Shops.count(1));
    EXPECT_EQ(GameData::Player->Shops.at(1)->NextTime, 1700009999);
    ASSERT_TRUE(GameData::Player->HearsayData.has_value());
    Frames(1);
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "TownController");
}

// The town data is stored whatever came between; the town itself comes only
// for the jump that is still the latest one.
TEST_F(GameEntryTest, TheTownDataEntersTheTownOnlyForTheLatestJump) {
    Enter(SampleEnter());
    struct Case {
        const char* name;
        void (*before)();
        int replies;  // delivered one after the other
        const char* scene;
    };
    const Case cases[] = {
        {"the town's own jump", [] { JumpController::JumpToController("TownController"); }, 1, "TownController"},
        {"no jump at all", [] {}, 1, "LobbyController"},
        {"cultivation tapped in the wait",
         [] {
             JumpController::JumpToController("TownController");
             JumpController::JumpToController("PottingController");
         },
         1, "PottingController"},
        {"the town tapped twice: the second jump's reply enters",
         [] {
             JumpController::JumpToController("TownController");
             JumpController::JumpToController("TownController");
         },
         2, "TownController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JumpController::JumpToController("LobbyController");
        Frames(1);
        ASSERT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
        c.before();
        Veltara::G2C_GetTownData town;
        town.mutable_town()->mutable_hearsay()->add_hearsayids(4);
        for (int i = 0; i < c.replies; ++i) {
            GameData::Player->HearsayData.reset();
            ASSERT_TRUE(Deliver(town));
            EXPECT_TRUE(GameData::Player->HearsayData.has_value());
            if (i + 1 < c.replies) {
                Frames(1);
                EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
            }
        }
        Frames(1);
        EXPECT_EQ(SceneUtil::GetCurrentSceneName(), c.scene);
    }
}

TEST_F(GameEntryTest, TheGuideRecordSetsTheGuideStep) {
    Veltara::G2C_GuideRecord record;
    record.set_guideid(2);
    ASSERT_TRUE(Deliver(record));
    EXPECT_EQ(GameData::Player->GuideID, 2);
}

// Back and forth between the lobby and the town: the stack never grows and
// every load destroys what the scene left built, so objects stay bounded.
TEST_F(GameEntryTest, TheSceneStackAndTheSceneObjectsStayBounded) {
    Enter(SampleEnter());
    auto roundTrip = [&] {
        JumpController::JumpToController("TownController");
        ASSERT_TRUE(Deliver(Veltara::G2C_GetTownData()));
        Frames(1);
        ASSERT_EQ(SceneUtil::GetCurrentSceneName(), "TownController");
        // Something the town built under the scene root.
        Tavu::GameObject::Create("townThing", DefaultSceneObjectInfo::SceneRoot->gameObject());
        JumpController::JumpToController("LobbyController");
        Frames(1);
        ASSERT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
    };
    roundTrip();
    Frames(600);  // the login window's close animation and the first-entry episode end
    const std::size_t live = Tavu::GameObject::LiveCount();
    for (int i = 0; i < 50; ++i) roundTrip();
    Frames(600);
    EXPECT_EQ(SceneUtil::Stack(), (std::vector<std::string>{"LoginController", "LobbyController"}));
    // The lobby's own scene object alone.
    EXPECT_EQ(DefaultSceneObjectInfo::SceneRoot->childCount(), 1);
    EXPECT_EQ(Tavu::GameObject::LiveCount(), live);
}

}  // namespace
}  // namespace layer
