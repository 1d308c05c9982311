// Gathering views: a session in the gathering scene with areas 1 and 2 open
// (levels 1), 3 to 5 locked, water as the day's element, and helpers to set
// an area's record and reach the window's parts.
#pragma once

#include <string>

#include "client/gather.pb.h"
#include "host/Tavu/Binders.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/TimeUtil.h"

namespace layer::lobbytest {

// Areas 3 to 5 carry no config id, and that is what makes them locked. Open areas have the type
// times 100 plus the level, so 201 is area 2 at level 1. Elves 21 and 22 are the whole choice for
// a team.
inline constexpr const char* kGatherEnter =
    "elfs { elfsMap { key: 21 value { cfgID: 70401 level: 1 } } elfsMap { key: 22 value { cfgID: 70402 level: 1 } } }\n"
    "gathers { landInElementDay: 3\n"
    "  areaMap { key: 1 value { type: 1 cfgId: 101 } } areaMap { key: 2 value { type: 2 cfgId: 201 } }\n"
    "  areaMap { key: 3 value { type: 3 } } areaMap { key: 4 value { type: 4 } } areaMap { key: 5 value { type: 5 } } }\n";

// Builds on the lobby session, and the tests then change single areas through SetArea as a server
// reply would.
class GatherViewsFixture : public LobbyFixture {
protected:
    static constexpr std::string_view kWindow = "Canvas/LayoutView/caiji_MainView";

    void SetUp() override {
        LobbyFixture::SetUp();
        Login();
        EnterLobby(EnterText(kGatherEnter));
        Frames(1);
        // The scene can be entered only from a running lobby, so login and lobby come first; the
        // log is cleared at the end to keep their messages out of the tests' checks.
        ToScene("GatherController");
        Seconds(0.5);
        log.Clear();
    }
    static std::int64_t Now() { return TimeUtil::GetServerSecond(); }
    // An area's record as a reply would set it.
    static void SetArea(std::int32_t type, std::int32_t cfgId, std::int64_t start = 0, std::int64_t over = 0) {
        Veltara::GatherAreaData data;
        data.set_type(type);
        data.set_cfgid(cfgId);
        data.set_starttime(start);
        data.set_overtime(over);
        GameData::Player->UpdateGatherArea(data);
    }
    static const GatherAreaInfo& Area(std::int32_t type) { return *GameData::Player->GatherAreaDic.at(type); }
    // Tile(2) gives "Canvas/LayoutView/caiji_MainView/areaPa/map2"; a part is appended after a
    // slash.
    static std::string Tile(int type, std::string_view part = "") {
        std::string path = std::string(kWindow) + "/areaPa/map" + std::to_string(type);
        if (!part.empty()) path += "/" + std::string(part);
        return path;
    }
    static Tavu::GameObject* Obj(const std::string& path) { return Find(path); }
    static bool Active(const std::string& path) {
        Tavu::GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        Tavu::GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Counts over the whole list of sent messages, so a test for a new request compares with an
    // earlier count.
    static int Sent(Enum::Opcode opcode) {
        int n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(opcode);
        return n;
    }
};

}  // namespace layer::lobbytest
