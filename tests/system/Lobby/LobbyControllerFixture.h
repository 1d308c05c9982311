// Lobby tests: a session that logs in and enters the lobby with a chosen
// enter data, and helpers to leave and come back.
#pragma once

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "client/login.pb.h"
#include "client/town.pb.h"
#include "client_common/player_change.pb.h"
#include "host/Tavu/SceneUtil.h"
#include "support/SessionFixture.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"

namespace layer::lobbytest {

using Lines = std::vector<std::string>;

template <typename T>
T Parse(const std::string& text) {
    T msg;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &msg)) << text;
    return msg;
}

// Level 5, guide step 2, 1200 gold; task 1 (main, giver NPC 1) ongoing at 0.
// An extra player record, items or tasks replace those.
inline std::string EnterText(const std::string& extra = "") {
    std::string text = "serverTimestamp: 1700000000000\n";
    if (extra.find("ostrelan") == std::string::npos) text += "ostrelan { level: 5 guideID: 2 isCheckin: true }\n";
    if (extra.find("items") == std::string::npos) text += "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } }\n";
    if (extra.find("tasks") == std::string::npos) text += "tasks { tasksMap { key: 1 value { state: 2 value: 0 } } }\n";
    return text + extra;
}

class LobbyFixture : public SessionFixture {
protected:
    void EnterLobby(const std::string& enter = EnterText()) { Enter(Parse<Veltara::G2C_GetEnterData>(enter)); }
    static void Change(const std::string& text) {
        auto block = Parse<Veltara::ChangeData>(text);
        GameData::Player->ChangeData(&block, nullptr);
    }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The town through its data reply, then the frame that loads it.
    void ToTown() {
        JumpController::JumpToController("TownController");
        ASSERT_TRUE(Deliver(Veltara::G2C_GetTownData()));
        Frames(1);
        ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "TownController");
    }
    void ToScene(std::string_view scene) {
        JumpController::JumpToController(scene);
        Frames(1);
        ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), scene);
    }
    [[nodiscard]] Lines Errors() const { return log.Messages(Tavu::LogLevel::Error); }
};

}  // namespace layer::lobbytest
