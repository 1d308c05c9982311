// The area name plate's handler: what it shows for the area it keeps, when
// the level-up tip shows, and what a tap opens.
#include <gtest/gtest.h>

#include "client/gather.pb.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/Gather/AreaNameWidgetHandler.h"
#include "system/Lobby/LobbyControllerFixture.h"

namespace layer::lobbytest {
namespace {

class AreaNameHandlerTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Login();
        EnterLobby(EnterText("gathers { areaMap { key: 1 value { type: 1 cfgId: 101 } } }\n"));
        Frames(1);
        log.Clear();
    }
    static void SetArea(std::int32_t cfgId) {
        Veltara::GatherAreaData data;
        data.set_type(1);
        data.set_cfgid(cfgId);
        GameData::Player->UpdateGatherArea(data);
    }
    static void SetGold(std::int64_t n) {
        Change("itemsChange { itemsMap { key: 500 value { cfgId: 500 num: " + std::to_string(n) + " } } }");
    }
    static const GatherAreaInfo* Area() { return GameData::Player->GatherAreaDic.at(1).get(); }
};

TEST_F(AreaNameHandlerTest, TheTipNeedsAHigherLevelAndTheGoldOfTheCurrentRow) {
    AreaNameWidgetHandler handler(Area());
    // Level 1 costs 500, level 2 costs 1000, level 3 is the highest.
    struct Case {
        std::int32_t cfgId;
        std::int64_t gold;
        bool canLvUp;
    };
    for (const Case& c : {Case{101, 499, false}, Case{101, 500, true}, Case{102, 999, false}, Case{102, 1000, true},
                          Case{103, 1000000, false}}) {
        SetArea(c.cfgId);
        SetGold(c.gold);
        EXPECT_EQ(handler.CanLvUp(), c.canLvUp) << c.cfgId << " with " << c.gold;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AreaNameHandlerTest, ItKeepsTheAreaTypeAndReadsTheRecordEachTime) {
    AreaNameWidgetHandler none;
    EXPECT_FALSE(none.CanShow());
    EXPECT_FALSE(none.CanLvUp());
    EXPECT_EQ(none.NameLabel(), "");
    none.OnBtnClick();  // opens nothing
    AreaNameWidgetHandler handler(Area());
    ASSERT_TRUE(handler.CanShow());
    const std::string name = handler.NameLabel();
    EXPECT_FALSE(name.empty());
    // The record the reply replaces is read anew; a record that has gone shows nothing.
    SetArea(103);
    EXPECT_EQ(handler.areaInfo(), Area());
    EXPECT_EQ(handler.NameLabel(), name);
    GameData::Player->GatherAreaDic.erase(1);
    EXPECT_FALSE(handler.CanShow());
    EXPECT_EQ(handler.NameLabel(), "");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace layer::lobbytest
