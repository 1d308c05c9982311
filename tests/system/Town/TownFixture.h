// Town tests: a session in the lobby with chosen tasks, the town entered
// through its data reply, and helpers to click what the town shows.
#pragma once

#include <string>

#include "client/town.pb.h"
#include "host/Tavu/GameObject.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::towntest {

using lobbytest::Lines;
using lobbytest::Parse;

inline constexpr std::string_view kWindow = "Canvas/LayoutView/TownMainView";
inline constexpr std::string_view kPlace = "Canvas/LayoutDialog/TownPlaceDialog";
inline constexpr std::string_view kNpc = "Canvas/LayoutDialog/NpcView";
inline constexpr std::string_view kButtons = "Canvas/LayoutDialog/NpcView/script_story/rt_function/script_buttons";
inline constexpr std::string_view kTask = "Canvas/LayoutDialog/mission_detail_popup";

inline std::string P(std::string_view root, std::string_view rest) { return std::string(root) + "/" + std::string(rest); }

inline std::size_t Listeners(Enum::TriggerMgr id) {
    const auto* list = TriggerMgr::ListOf(static_cast<int>(id));
    return list ? list->size() : 0;
}
inline std::size_t Handlers(Enum::Opcode op) {
    const auto* list = MessageMgr::ListOf(Enum::OpcodeNumber(op));
    return list ? list->size() : 0;
}

class TownFixture : public lobbytest::LobbyFixture {
protected:
    // Level 5 with 1200 gold; the tasks given (task 4, NPC 5's main task at
    // the adventurers, unaccepted by default).
    void EnterTown(const std::string& tasks = "tasksMap { key: 4 value { state: 1 } }",
                   const std::string& extra = "") {
        EnterLobby(lobbytest::EnterText("tasks { " + tasks + " }\n" + extra));
        ToTown();
        Frames(30);  // the window's open clip has ended
        log.Clear();
    }
    static bool Active(const std::string& path) {
        Tavu::GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    // The building's place dialog, open and its clip ended.
    void OpenPlace(std::string_view button) {
        ASSERT_TRUE(Click(P(kWindow, button)));
        Frames(30);
    }
    static void Task(int id, int state, int value) {
        Change("tasksChange { addUpdata { key: " + std::to_string(id) + " value { state: " + std::to_string(state) +
               " value: " + std::to_string(value) + " } } }");
    }
};

}  // namespace layer::towntest
