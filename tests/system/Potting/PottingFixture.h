// Cultivation tests: a session that enters the cultivation scene with a
// chosen set of grooves, pots and crops, and helpers to reach its objects.
#pragma once

#include <map>
#include <string>

#include "client/culture.pb.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/SoundManager.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/Plants/CultivatePlantBase.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingMainView.h"
#include "system/Potting/PottingScene.h"

namespace layer::pottingtest {

using lobbytest::Lines;
using lobbytest::Parse;

// Server seconds at entry.
inline constexpr std::int64_t kNow = 1700000000;

// The enter data's cultures: places 1..18 (3 pages of 6), the first `last`
// unlocked, a pot record text ("cfgId: 30101 corps {...}") by place.
inline std::string Cultures(int last, const std::map<int, std::string>& pots) {
    std::string text = "cultures {\n lastUnlockIdx: " + std::to_string(last) + "\n";
    for (int place = 1; place <= 18; ++place) {
        text += " groovesMap { key: " + std::to_string(place) + " value { cfgId: " + std::to_string(place);
        if (place <= last) text += " unlock: true";
        if (auto p = pots.find(place); p != pots.end()) text += " pot { " + p->second + " }";
        text += " } }\n";
    }
    return text + "}\n";
}

// A crop record at a position, growing from start to over (server seconds).
inline std::string Crop(int plant, int pos, std::int64_t start, std::int64_t over) {
    return "corps { cfgId: " + std::to_string(plant) + " posIdxInPot: " + std::to_string(pos) +
           " startTime: " + std::to_string(start) + " overTime: " + std::to_string(over) + " }";
}

class PottingFixture : public lobbytest::LobbyFixture {
protected:
    // Task 2 is done, so pages 1 and 2 may open at level 5.
    void EnterPotting(int last, const std::map<int, std::string>& pots = {}) {
        EnterLobby(lobbytest::EnterText(Cultures(last, pots) +
                                         "tasks { tasksMap { key: 2 value { state: 3 } } }\n"));
        ToScene("PottingController");
        Frames(30);  // the controller's start, the window's open clip
        log.Clear();
    }
    static CultivatePot* Pot(int page, int index) {
        return PottingScene::Ins ? PottingScene::Ins->PotAt(page, index) : nullptr;
    }
    static CultivatePlantBase* Plant(int page, int index, int pos) {
        CultivatePot* pot = Pot(page, index);
        return pot ? pot->PlantAt(pos) : nullptr;
    }
    // The pointer over a scene point, as the runner places it.
    static void PointAt(const Tavu::Vector3& world) {
        const Tavu::Vector3 canvas = Tavu::QZ::SwitchPosFromSceneToUI(world);
        const Tavu::Vector2 size = Tavu::QZ::GetRealSize();
        Veltara::InputManager::Instance().SetMousePosition(
            {(canvas.x / size.x + 0.5) * Tavu::QZ::GetScreenWidth(), (canvas.y / size.y + 0.5) * Tavu::QZ::GetScreenHeight(), 0});
    }
    static std::size_t Sent(Enum::Opcode opcode) {
        std::size_t n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(opcode);
        return n;
    }
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : Veltara::SoundManager::Instance().effects) out.push_back(e.path);
        return out;
    }
};

}  // namespace layer::pottingtest
