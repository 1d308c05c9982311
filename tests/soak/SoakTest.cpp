// Plays a logged-in session for many frames with seeded random input: taps on
// live buttons, long presses, scene drags, scene and function jumps, and the
// server's replies (answering, stale, repeated, out of order). It checks that
// no fault path of the framework wrote a record, and that leaving each scene
// for the lobby returns every registration to the lobby's own.
//
// VELTARA_SOAK_FRAMES sets the length (default 2000); a run of 100000 frames
// or more also checks that RSS stays within 5% from frame 10000 on.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ComController/JumpController.h"
#include "support/SessionFixture.h"
#include "util/tavu/DialogMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {
namespace {

// What every listener list holds at one moment.
struct Registrations {
    std::map<std::uint16_t, int> opcodes;
    std::map<int, std::size_t> triggers;
    std::size_t schedules = 0;
    std::size_t lateSchedules = 0;
    std::size_t inputActions = 0;
};

// Listeners in now beyond those in before (a one-shot timer of the lobby's
// that has run is no leak, so fewer pass).
std::string Beyond(const Registrations& now, const Registrations& before) {
    std::string s;
    for (auto [op, n] : now.opcodes)
        if (auto it = before.opcodes.find(op); it == before.opcodes.end() || n > it->second)
            s += std::string(Enum::OpcodeName(*Enum::OpcodeFromNumber(op))) + " ";
    for (auto [id, n] : now.triggers)
        if (auto it = before.triggers.find(id); it == before.triggers.end() || n > it->second)
            s += "trigger " + std::to_string(id) + " ";
    if (now.schedules > before.schedules) s += "schedules ";
    if (now.lateSchedules > before.lateSchedules) s += "late schedules ";
    if (now.inputActions > before.inputActions) s += "input actions ";
    return s;
}

std::size_t ValidItems(ScheduleUtil* s) {
    std::size_t n = 0;
    if (s)
        for (auto& item : s->scheduleList())
            if (item->isValid) ++n;
    return n;
}

Registrations Snapshot() {
    Registrations r;
    for (const auto& e : Enum::OpcodeTable()) {
        const auto op = Enum::OpcodeNumber(e.opcode);
        if (int n = Pyrell::ScriptMessageDispatcher::Registrations(op)) r.opcodes[op] = n;
    }
    for (int id = 0; id < 2000; ++id)
        if (const auto* l = TriggerMgr::ListOf(id); l && l->size()) r.triggers[id] = l->size();
    r.schedules = ValidItems(ScheduleUtil::Default());
    r.lateSchedules = ValidItems(ScheduleUtil::LateUpdate());
    r.inputActions = Veltara::InputManager::Instance().ActionCount();
    return r;
}

std::string Describe(const Registrations& r) {
    std::string s;
    for (auto [op, n] : r.opcodes) s += std::string(Enum::OpcodeName(*Enum::OpcodeFromNumber(op))) + "=" + std::to_string(n) + " ";
    for (auto [id, n] : r.triggers) s += "trigger" + std::to_string(id) + "=" + std::to_string(n) + " ";
    s += "schedules=" + std::to_string(r.schedules) + " late=" + std::to_string(r.lateSchedules) +
         " input=" + std::to_string(r.inputActions);
    return s;
}

// Records only the framework's fault paths write: an exception caught at a
// host entry (the entry's name, then the dump), an unknown one, a prefab or
// binding the catalogue cannot satisfy, and a reply handed to a handler of
// another type. Refusals of bad input have records of their own and pass.
bool IsFault(const LogCapture::Record& r) {
    if (r.level != Tavu::LogLevel::Error) return false;
    static const char* const kEntries[] = {
        "update: ", "late_update: ", "receive_message: ", "call_trigger: ", "formula_calculation: ", "scene: ",
        "tick: ", "Awake: ", "Start: ", "OnEnable: ", "OnDisable: ", "OnDestroy: ", "DeclareOutlets: ",
        "OnUpdate: ", "OnComplete: ", "OnRewind: ", "PlayAni: ", "ScrollCellIndex: ", "OnLongTouch: ",
        "OnEndEdit: ", "OnValueChanged: ", "onValueChanged: ", "AppendCallback: ", "OnCloseFromHost: ",
        "InputManager down: ", "InputManager up: ", "InputManager move: ", "InputManager long press: ",
        "prefab not found: ", "prefab binder unknown: ", "prefab element kind unknown: ",
        "prefab instance too large", "prefab nested too deep: ", "ScriptEnvoy bind error : ",
        "clip event has no receiver: ", "MessageMgr.Receive error : handler takes",
    };
    const std::string m = r.Message();
    for (const char* prefix : kEntries)
        if (m.rfind(prefix, 0) == 0) return true;
    return m.find("unknown error") != std::string::npos;
}

long RssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

int SoakFrames() {
    const char* v = std::getenv("VELTARA_SOAK_FRAMES");
    const long n = v ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 && n <= 100000000 ? static_cast<int>(n) : 2000;
}

// The scenes a jump reaches, and the functions the lobby's and town's
// buttons jump to (an id without a row is refused with its own record).
const char* const kScenes[] = {"LobbyController", "TownController", "GatherController", "DrawController",
                               "MetallurgyController", "PottingController"};
constexpr int kFuncs[] = {400, 401, 402, 403, 404, 405, 406, 408, 409, 410, 411, 413, 414, 416, 420, 499};

class Soak : public SessionFixture {
protected:
    std::mt19937 rng{20261228};
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Every listener that a click, press or long touch can reach now.
    static void CollectLive(Tavu::GameObject* g, std::vector<Tavu::Ref<Tavu::GameObject>>& out) {
        if (!g || g->destroyed() || !g->activeSelf()) return;
        if (auto* l = g->GetComponent<Tavu::UIEventListener>(); l && l->Interactable()) out.push_back(g->SelfRef());
        for (auto& c : g->children()) CollectLive(c.get(), out);
    }
    std::vector<Tavu::Ref<Tavu::GameObject>> LiveButtons() {
        std::vector<Tavu::Ref<Tavu::GameObject>> out;
        for (auto* root : Tavu::GameObject::Roots()) CollectLive(root, out);
        return out;
    }
    static std::vector<Tavu::GameObject*> SceneObjects() {
        std::vector<Tavu::GameObject*> out;
        for (auto* root : Tavu::GameObject::Roots())
            if (root->activeSelf() && root->name() != "Canvas") out.push_back(root);
        return out;
    }

    // Replies: each request gets the reply of its name (G2C for C2G), kept
    // in arrival order; delivered are kept to replay them stale or twice.
    std::vector<std::pair<std::uint16_t, std::string>> pending, delivered;
    void QueueReplies() {
        for (std::uint16_t op : NewRequests()) {
            auto name = Enum::OpcodeFromNumber(op);
            if (!name) continue;
            std::string reply(Enum::OpcodeName(*name));
            if (reply.rfind("C2G_", 0) != 0) continue;
            reply.replace(0, 4, "G2C_");
            auto replyOp = Enum::OpcodeFromName(reply);
            if (replyOp) pending.emplace_back(Enum::OpcodeNumber(*replyOp), std::string());
        }
    }
    void Send(std::pair<std::uint16_t, std::string> m) {
        Pyrell::ScriptMessageDispatcher::Deliver(m.first, m.second);
        delivered.push_back(std::move(m));
        if (delivered.size() > 64) delivered.erase(delivered.begin());
    }
    void Reply() {
        const int kind = Pick(4);
        if (kind == 0 && !pending.empty()) {  // in order
            Send(pending.front());
            pending.erase(pending.begin());
        } else if (kind == 1 && !pending.empty()) {  // out of order
            const int i = Pick(static_cast<int>(pending.size()));
            Send(pending[i]);
            pending.erase(pending.begin() + i);
        } else if (kind == 2 && !delivered.empty()) {  // repeated or stale
            Send(delivered[Pick(static_cast<int>(delivered.size()))]);
        } else {  // unasked: any reply the protocol has
            auto table = Enum::OpcodeTable();
            const auto& e = table[Pick(static_cast<int>(table.size()))];
            if (e.name.rfind("G2C_", 0) == 0) Send({Enum::OpcodeNumber(e.opcode), std::string()});
        }
    }

    void Act() {
        const int what = Pick(100);
        if (what < 40) {
            auto live = LiveButtons();
            if (live.empty()) return;
            auto* g = live[Pick(static_cast<int>(live.size()))].get();
            if (auto* l = g ? g->GetComponent<Tavu::UIEventListener>() : nullptr) l->Click();
        } else if (what < 48) {
            auto live = LiveButtons();
            if (live.empty()) return;
            auto ref = live[Pick(static_cast<int>(live.size()))];
            auto* l = ref ? ref->GetComponent<Tavu::UIEventListener>() : nullptr;
            if (!l || !l->TouchDown()) return;
            Frames(1 + Pick(90));
            if (ref && (l = ref->GetComponent<Tavu::UIEventListener>()) && l->Held()) l->TouchUp();
        } else if (what < 58) {
            auto objects = SceneObjects();
            auto& input = Veltara::InputManager::Instance();
            Veltara::RayCastTool::SetPointerHit(objects.empty() ? nullptr : objects[Pick(static_cast<int>(objects.size()))]);
            input.PointerDown();
            const int steps = Pick(4);
            for (int i = 0; i < steps; ++i) {
                input.PointerMove(Pick(201) - 100, Pick(201) - 100);
                Frames(1 + Pick(10));
            }
            input.PointerUp();
            Veltara::RayCastTool::SetPointerHit(nullptr);
        } else if (what < 62) {
            JumpController::JumpToFunc(kFuncs[Pick(std::size(kFuncs))]);
        } else if (what < 65) {
            JumpController::JumpToController(kScenes[Pick(std::size(kScenes))]);
        } else if (what < 85) {
            Reply();
        }
    }

    std::string LastRecords() const {
        std::string s;
        const std::size_t n = log.records.size();
        for (std::size_t i = n > 12 ? n - 12 : 0; i < n; ++i) s += "\n" + log.records[i].Message();
        return s;
    }

    // Back to the lobby with every reply still owed given, then settled.
    void ReturnToLobby() {
        // Replies still owed may open a dialog (the entrust board on its
        // data): give them, then close every dialog the taps left open on
        // either stack, which keeps its listeners across a jump as it should
        // (closing a shut one is refused).
        for (int i = 0; i < 8; ++i) {
            // A jump asked while another scene still waits for its data is
            // refused; ask again once that has arrived.
            if (Tavu::SceneUtil::GetCurrentSceneName() != "LobbyController")
                JumpController::JumpToController("LobbyController");
            Frames(60);
            QueueReplies();
            while (!pending.empty()) {
                Send(pending.front());
                pending.erase(pending.begin());
            }
            for (const auto& d : UIManager::Dialogs()) UIManager::Ins->CloseDialog(std::string(d.name));
            if (DialogMgr::Ins) DialogMgr::Ins->CloseAll();  // the older stack's dialogs
        }
        Frames(120);
        QueueReplies();
        pending.clear();
    }
};

TEST_F(Soak, RandomInputInEverySceneLeavesNoFaultAndNoListenerBehind) {
    Enter();
    Frames(120);
    const Registrations lobby = Snapshot();
    const int frames = SoakFrames();
    const bool longRun = frames >= 100000;
    long rssAtWarmUp = 0;
    std::size_t faultsSeen = 0;
    int frame = 0, sinceLobby = 0;
    while (frame < frames) {
        Act();
        const int n = 1 + Pick(8);
        Frames(n);
        frame += n;
        sinceLobby += n;
        QueueReplies();
        for (; faultsSeen < log.records.size(); ++faultsSeen)
            ASSERT_FALSE(IsFault(log.records[faultsSeen])) << "frame " << frame << ": " << log.records[faultsSeen].text;
        if (sinceLobby >= 400) {
            ReturnToLobby();
            sinceLobby = 0;
            ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController") << "frame " << frame << LastRecords();
            const Registrations now = Snapshot();
            ASSERT_EQ(Beyond(now, lobby), "") << "frame " << frame << LastRecords() << "\nlobby: " << Describe(lobby)
                                              << "\nnow:   " << Describe(now);
        }
        if (longRun && rssAtWarmUp == 0 && frame >= 10000) rssAtWarmUp = RssKiB();
        // The log capture would grow without end in a long run: keep what is checked.
        if (log.records.size() > 10000) {
            log.Clear();
            faultsSeen = 0;
        }
    }
    for (; faultsSeen < log.records.size(); ++faultsSeen) EXPECT_FALSE(IsFault(log.records[faultsSeen])) << log.records[faultsSeen].text;
    if (longRun) {
        const long rss = RssKiB();
        EXPECT_LE(rss, rssAtWarmUp + rssAtWarmUp / 20) << "RSS at 10000 frames " << rssAtWarmUp << " KiB, at the end " << rss;
    }
}

}  // namespace
}  // namespace layer
