// Plays a logged-in session for many frames with seeded random input: taps on
// live buttons, long presses, scene drags, scene, function, NPC and building
// jumps, logging out and in again, and the server's replies to what the
// client asked (valid, stale, refused, empty; answered in order, out of
// order, repeated) and replies it never asked for. It checks that no fault
// path of the layer wrote a record (see IsFault), that leaving each scene for
// the lobby returns every registration to the lobby's own and going back to
// the login scene to the login's own, and that the walk saw every scene and
// every screen the jumps lead to.
//
// VELTARA_SOAK_FRAMES sets the length (default 2000); a run of 100000 frames
// or more also checks that RSS stays within 5% from frame 10000 on.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "client/gather.pb.h"
#include "client/login.pb.h"
#include "client_common/player.pb.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "soak/SoakReplies.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComController/JumpController.h"
#include "system/Town/TownMainView.h"
#include "system/Town/TownPlaceDialog.h"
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
    std::string scheduleOwners;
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

// The classes whose instance holds each schedule, for a failure's message.
std::string ScheduleOwners() {
    std::string s;
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        for (auto& item : schedule->scheduleList()) {
            if (!item->isValid) continue;
            std::string owner = item->target() ? "?" : "none";
            for (const auto& name : ClassRegistry::Names())
                if (Object* ins = InsOfClass(name); ins && static_cast<const void*>(ins) == item->target()) owner = name;
            s += owner + " ";
        }
    return s;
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
    r.scheduleOwners = ScheduleOwners();
    return r;
}

std::string Describe(const Registrations& r) {
    std::string s;
    for (auto [op, n] : r.opcodes) s += std::string(Enum::OpcodeName(*Enum::OpcodeFromNumber(op))) + "=" + std::to_string(n) + " ";
    for (auto [id, n] : r.triggers) s += "trigger" + std::to_string(id) + "=" + std::to_string(n) + " ";
    s += "schedules=" + std::to_string(r.schedules) + " late=" + std::to_string(r.lateSchedules) +
         " input=" + std::to_string(r.inputActions) + " (schedules of: " + r.scheduleOwners + ")";
    return s;
}

// The records that count as faults, written only by the layer's fault paths:
// an exception caught at a host entry or callback (the entry's name, then the
// dump), an unknown one, a prefab or binding the catalogue cannot satisfy, a
// reply handed to a handler of another type, and a reply that does not decode
// (every reply sent here is well formed). Refusals of bad or stale input
// (an id without a row, a record that has gone, a locked function, the
// server's failure) have records of their own and pass.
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
        "clip event has no receiver: ", "MessageMgr.Receive error : handler takes", "nil == msg",
    };
    const std::string m = r.Message();
    for (const char* prefix : kEntries)
        if (m.rfind(prefix, 0) == 0) return true;
    return m.find("unknown error") != std::string::npos;
}

// Resident memory after the allocator has handed back what it keeps free.
long RssKiB() {
    malloc_trim(0);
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
constexpr int kFuncs[] = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
                          411, 412, 413, 414, 415, 416, 417, 419, 420, 499};

// What the walk must have seen by its end: a scene, a dialog shown, or a
// town building's place view; and how the walk heads there.
struct Sight {
    std::string scene, dialog;
    std::int32_t building = 0;
    std::int64_t func = 0;
    bool npc = false;
    [[nodiscard]] std::string Name() const {
        return !scene.empty() ? scene : building ? dialog + " " + std::to_string(building) : dialog;
    }
};

std::vector<Sight> Sights() {
    std::vector<Sight> out;
    for (const char* scene : kScenes) out.push_back({scene, "", 0, 0, false});
    const std::pair<std::int64_t, const char*> screens[] = {
        {400, "StudyDialog"},       {401, "EntrustBoardDialog"},  {402, "SundryShopDialog"},
        {403, "PayShopDialog"},     {404, "MysteryShopDialog"},   {405, "PrayDialog"},
        {411, "WarehouseDialog"},   {412, "NurseryDialog"},       {413, "HandaccountDialog"},
        {414, "HandbookDialog"},    {415, "WorkshopDecorate"},    {416, "CheckinDialog"},
        {417, "FurnitureShopDialog"}, {420, "MailDialog"},
    };
    for (auto [func, dialog] : screens) out.push_back({"", dialog, 0, func, false});
    out.push_back({"", "NpcDialog", 0, 0, true});
    for (const auto& b : TownMainView::Buildings()) out.push_back({"", "TownPlaceDialog", b.id, 0, false});
    return out;
}

bool Showing(std::string_view dialog) {
    auto* v = dynamic_cast<BaseView*>(InsOfClass(dialog));
    return v && v->ViewState == BaseView::Show;
}

// The reply types by opcode, each form parsed once.
struct Forms {
    std::unique_ptr<google::protobuf::Message> valid, stale, refused;
};

std::unique_ptr<google::protobuf::Message> NewMessage(std::string_view type) {
    const auto* d = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
        std::string(Enum::kMessagePackage) + "." + std::string(type));
    if (!d) return nullptr;
    return std::unique_ptr<google::protobuf::Message>(google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

std::unique_ptr<google::protobuf::Message> Parse(std::string_view type, std::string_view text) {
    auto m = NewMessage(type);
    if (!m || !google::protobuf::TextFormat::ParseFromString(std::string(text), m.get())) return nullptr;
    return m;
}

// The goods of each shop type in the sample data.
std::string_view ShopGoods(std::int32_t type) {
    switch (type) {
        case 1: return "shopGoodses { cfgID: 10 num: 1 discount: 10000 } shopGoodses { cfgID: 30 num: 3 discount: 7500 }";
        case 2: return "shopGoodses { cfgID: 110 num: 1 discount: 10000 } shopGoodses { cfgID: 120 num: 1 discount: 10000 }";
        case 3: return "shopGoodses { cfgID: 210 num: 1 discount: 10000 } shopGoodses { cfgID: 220 num: 2 discount: 8000 }";
        case 5: return "shopGoodses { cfgID: 510 num: 1 discount: 10000 } shopGoodses { cfgID: 520 num: 1 discount: 10000 }";
        default: return "";
    }
}

// The cultivation place of a page and position; 0 for none.
std::int32_t PlaceOf(std::int32_t page, std::int32_t index) {
    for (std::int32_t place = 1; place <= 64; ++place)
        if (auto at = CultureGrooveInfo::PageAndPosition(place); at && at->first == page && at->second == index) return place;
    return 0;
}

// Makes a valid reply answer its request: the fields both carry take the
// request's values, the slot record its place, the area and shop their type.
void Tailor(google::protobuf::Message& reply, const google::protobuf::Message& request) {
    using google::protobuf::FieldDescriptor;
    const auto* rd = reply.GetDescriptor();
    const auto* rr = reply.GetReflection();
    const auto* qd = request.GetDescriptor();
    const auto* qr = request.GetReflection();
    for (int i = 0; i < qd->field_count(); ++i) {
        const FieldDescriptor* qf = qd->field(i);
        const FieldDescriptor* rf = rd->FindFieldByName(qf->name());
        if (!rf || qf->is_repeated() || rf->is_repeated() || rf->cpp_type() != qf->cpp_type()) continue;
        switch (qf->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: rr->SetInt32(&reply, rf, qr->GetInt32(request, qf)); break;
            case FieldDescriptor::CPPTYPE_UINT32: rr->SetUInt32(&reply, rf, qr->GetUInt32(request, qf)); break;
            case FieldDescriptor::CPPTYPE_INT64: rr->SetInt64(&reply, rf, qr->GetInt64(request, qf)); break;
            default: break;
        }
    }
    auto intField = [](const google::protobuf::Message& m, const char* name) -> std::int32_t {
        const FieldDescriptor* f = m.GetDescriptor()->FindFieldByName(name);
        return f && f->cpp_type() == FieldDescriptor::CPPTYPE_INT32 && !f->is_repeated() ? m.GetReflection()->GetInt32(m, f) : 0;
    };
    auto nested = [&](const char* name) -> google::protobuf::Message* {
        const FieldDescriptor* f = rd->FindFieldByName(name);
        return f && f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !f->is_repeated() && rr->HasField(reply, f)
                   ? rr->MutableMessage(&reply, f)
                   : nullptr;
    };
    auto setPlace = [&](const char* groove, const char* page, const char* index) {
        if (auto* g = nested(groove))
            if (std::int32_t place = PlaceOf(intField(request, page), intField(request, index)))
                g->GetReflection()->SetInt32(g, g->GetDescriptor()->FindFieldByName("cfgId"), place);
    };
    setPlace("grooveData", "page", "index");
    setPlace("grooveDataA", "pageA", "indexA");
    setPlace("grooveDataB", "pageB", "indexB");
    const std::int32_t type = intField(request, "type");
    if (!type) return;
    if (auto* shop = dynamic_cast<Veltara::ShopData*>(nested("shop"))) {
        shop->set_type(type);
        shop->clear_shopgoodses();
        google::protobuf::TextFormat::MergeFromString(std::string(ShopGoods(type)), shop);
    }
    if (auto* area = dynamic_cast<Veltara::GatherAreaData*>(nested("area"))) {
        area->set_type(type);
        area->set_cfgid(type * 100 + 1);
        if (const auto* start = dynamic_cast<const Veltara::C2G_GatherStart*>(&request))
            area->mutable_elfskey()->CopyFrom(start->elfskey());
    }
}

class Soak : public SessionFixture {
protected:
    std::mt19937 rng{20261228};
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::map<std::uint16_t, Forms> forms;
    std::vector<std::uint16_t> replyOps;
    Veltara::G2C_GetEnterData enter;

    // Every form of the table parses; names the one that does not.
    std::string LoadForms() {
        if (!google::protobuf::TextFormat::ParseFromString(std::string(soak::kEnterData), &enter)) return "enter data";
        for (const auto& r : soak::kReplies) {
            auto op = Enum::OpcodeFromName(r.type);
            Forms f{Parse(r.type, r.valid), Parse(r.type, r.stale), Parse(r.type, soak::kRefusal)};
            if (!op || !f.valid || !f.stale || !f.refused) return std::string(r.type);
            replyOps.push_back(Enum::OpcodeNumber(*op));
            forms[Enum::OpcodeNumber(*op)] = std::move(f);
        }
        return "";
    }

    // A reply of one of the four forms, answering request when it is given.
    std::string Build(std::uint16_t op, const google::protobuf::Message* request) {
        auto it = forms.find(op);
        if (it == forms.end()) return {};
        const int form = Pick(20);
        if (form < 12) {
            std::unique_ptr<google::protobuf::Message> reply(it->second.valid->New());
            reply->CopyFrom(*it->second.valid);
            if (request) Tailor(*reply, *request);
            return reply->SerializeAsString();
        }
        if (form < 15) return it->second.stale->SerializeAsString();
        if (form < 17) return it->second.refused->SerializeAsString();
        return {};
    }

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

    // What the walk has seen so far.
    std::vector<Sight> sights = Sights();
    std::vector<bool> seen = std::vector<bool>(sights.size());
    void Look() {
        const std::string scene = Tavu::SceneUtil::GetCurrentSceneName();
        for (std::size_t i = 0; i < sights.size(); ++i) {
            if (seen[i]) continue;
            const Sight& s = sights[i];
            if (!s.scene.empty())
                seen[i] = s.scene == scene;
            else if (s.building)
                seen[i] = Showing(s.dialog) && TownPlaceDialog::Ins && TownPlaceDialog::Ins->shownId == s.building;
            else
                seen[i] = Showing(s.dialog);
        }
    }
    std::string NotSeen() const {
        std::string s;
        for (std::size_t i = 0; i < sights.size(); ++i)
            if (!seen[i]) s += sights[i].Name() + "; ";
        return s;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            Look();
        }
    }

    // Heads for a sight not seen yet (any one once all are seen): a jump
    // by scene, function or NPC, or a tap on a town building.
    void Head() {
        std::vector<const Sight*> unseen;
        for (std::size_t i = 0; i < sights.size(); ++i)
            if (!seen[i]) unseen.push_back(&sights[i]);
        const Sight& s = unseen.empty() ? sights[Pick(static_cast<int>(sights.size()))]
                                        : *unseen[Pick(static_cast<int>(unseen.size()))];
        if (!s.scene.empty()) {
            JumpController::JumpToController(s.scene);
        } else if (s.func) {
            JumpController::JumpToFunc(s.func);
        } else if (s.npc) {
            JumpController::JumpToNpc(1 + Pick(11));
        } else if (TownMainView::Ins && TownMainView::Ins->ViewState == BaseView::Show) {
            for (const auto& b : TownMainView::Buildings())
                if (b.id == s.building)
                    if (auto* button = (TownMainView::Ins->*b.button).get()) button->Click();
        } else {
            JumpController::JumpToController("TownController");
        }
    }

    // Requests still owed a reply, kept in the order sent; delivered replies
    // are kept to give them again, repeated or stale.
    struct Owed {
        std::uint16_t reply;
        std::unique_ptr<google::protobuf::Message> request;
    };
    std::vector<Owed> pending;
    std::vector<std::pair<std::uint16_t, std::string>> delivered;
    void QueueReplies() {
        for (const auto& sent : Pyrell::LoginHelper::SentMessages()) {
            auto name = Enum::OpcodeFromNumber(sent.opcode);
            if (!name) continue;
            std::string reply(Enum::OpcodeName(*name));
            if (reply.rfind("C2G_", 0) != 0) continue;
            auto request = NewMessage(reply);
            if (request) request->ParseFromString(sent.bytes);
            reply.replace(0, 4, "G2C_");
            if (auto replyOp = Enum::OpcodeFromName(reply)) pending.push_back({Enum::OpcodeNumber(*replyOp), std::move(request)});
        }
        // The host's record of requests would grow without end in a long run.
        Pyrell::LoginHelper::ClearSent();
    }
    void Send(std::uint16_t op, std::string bytes) {
        Pyrell::ScriptMessageDispatcher::Deliver(op, bytes);
        delivered.emplace_back(op, std::move(bytes));
        if (delivered.size() > 64) delivered.erase(delivered.begin());
    }
    void Answer(std::size_t i) {
        Owed owed = std::move(pending[i]);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        Send(owed.reply, Build(owed.reply, owed.request.get()));
    }
    void Reply() {
        const int kind = Pick(4);
        if (kind == 0 && !pending.empty()) {  // in order
            Answer(0);
        } else if (kind == 1 && !pending.empty()) {  // out of order
            Answer(static_cast<std::size_t>(Pick(static_cast<int>(pending.size()))));
        } else if (kind == 2 && !delivered.empty()) {  // repeated, by now perhaps stale
            auto again = delivered[Pick(static_cast<int>(delivered.size()))];
            Send(again.first, std::move(again.second));
        } else {  // unasked: a reply of any form to a request never sent
            const std::uint16_t op = replyOps[Pick(static_cast<int>(replyOps.size()))];
            Send(op, Build(op, nullptr));
        }
    }

    void Act() {
        const int what = Pick(100);
        if (what < 40) {
            auto live = LiveButtons();
            if (live.empty()) return;
            auto* g = live[Pick(static_cast<int>(live.size()))].get();
            if (auto* l = g ? g->GetComponent<Tavu::UIEventListener>() : nullptr) l->Click();
        } else if (what < 46) {
            auto live = LiveButtons();
            if (live.empty()) return;
            auto ref = live[Pick(static_cast<int>(live.size()))];
            auto* l = ref ? ref->GetComponent<Tavu::UIEventListener>() : nullptr;
            if (!l || !l->TouchDown()) return;
            Step(1 + Pick(90));
            if (ref && (l = ref->GetComponent<Tavu::UIEventListener>()) && l->Held()) l->TouchUp();
        } else if (what < 54) {
            auto objects = SceneObjects();
            auto& input = Veltara::InputManager::Instance();
            Veltara::RayCastTool::SetPointerHit(objects.empty() ? nullptr : objects[Pick(static_cast<int>(objects.size()))]);
            input.PointerDown();
            const int steps = Pick(4);
            for (int i = 0; i < steps; ++i) {
                input.PointerMove(Pick(201) - 100, Pick(201) - 100);
                Step(1 + Pick(10));
            }
            input.PointerUp();
            Veltara::RayCastTool::SetPointerHit(nullptr);
        } else if (what < 62) {
            Head();
        } else if (what < 66) {
            JumpController::JumpToFunc(kFuncs[Pick(std::size(kFuncs))]);
        } else if (what < 68) {
            JumpController::JumpToController(kScenes[Pick(std::size(kScenes))]);
        } else if (what < 88) {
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
            Step(60);
            QueueReplies();
            while (!pending.empty()) Answer(0);
            for (const auto& d : UIManager::Dialogs()) UIManager::Ins->CloseDialog(std::string(d.name));
            if (DialogMgr::Ins) DialogMgr::Ins->CloseAll();  // the older stack's dialogs
        }
        Step(120);
        QueueReplies();
        pending.clear();
    }

    // Out to the login scene, as the host goes back to it, and in again:
    // the account typed, the host's two replies and the enter data.
    Registrations loginOwn;
    void LogInAgain() {
        Tavu::SceneUtil::PushScene("LoginController");
        Step(60);
        ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LoginController") << LastRecords();
        const Registrations now = Snapshot();
        ASSERT_EQ(Beyond(now, loginOwn), "") << "at the login scene again" << LastRecords()
                                             << "\nlogin: " << Describe(loginOwn) << "\nnow:   " << Describe(now);
        Login();
        QueueReplies();
        pending.clear();  // the enter data is given here
        ASSERT_TRUE(Deliver(enter));
        Step(1);
    }
};

TEST_F(Soak, RandomInputInEverySceneLeavesNoFaultAndNoListenerBehind) {
    ASSERT_EQ(LoadForms(), "") << "a reply form does not parse";
    Step(60);
    loginOwn = Snapshot();
    Enter(enter);
    Pyrell::LoginHelper::ClearSent();
    Step(120);
    const Registrations lobby = Snapshot();
    const int frames = SoakFrames();
    const bool longRun = frames >= 100000;
    long rssAtWarmUp = 0;
    std::size_t faultsSeen = 0;
    int frame = 0, sinceLobby = 0, returns = 0;
    // A walk that has not seen everything by its length goes on heading
    // for what it has not seen, for at most twice as long again.
    while (frame < frames || (!NotSeen().empty() && frame < 3 * frames)) {
        Act();
        const int n = 1 + Pick(8);
        Step(n);
        frame += n;
        sinceLobby += n;
        QueueReplies();
        // The server mostly answers soon, in order; Act gives the rest.
        if (!pending.empty() && Pick(2) == 0) Answer(0);
        for (; faultsSeen < log.records.size(); ++faultsSeen)
            ASSERT_FALSE(IsFault(log.records[faultsSeen])) << "frame " << frame << ": " << log.records[faultsSeen].text;
        if (sinceLobby >= 400) {
            ReturnToLobby();
            sinceLobby = 0;
            ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController") << "frame " << frame << LastRecords();
            const Registrations now = Snapshot();
            ASSERT_EQ(Beyond(now, lobby), "") << "frame " << frame << LastRecords() << "\nlobby: " << Describe(lobby)
                                              << "\nnow:   " << Describe(now);
            // Every second return goes on out to the login scene and back.
            if (++returns % 2 == 0) {
                ASSERT_NO_FATAL_FAILURE(LogInAgain());
                ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController") << "frame " << frame << LastRecords();
                Step(120);
                const Registrations again = Snapshot();
                ASSERT_EQ(Beyond(again, lobby), "") << "frame " << frame << " after logging in again" << LastRecords()
                                                    << "\nlobby: " << Describe(lobby) << "\nnow:   " << Describe(again);
            }
        }
        if (longRun && rssAtWarmUp == 0 && frame >= 10000) {
            // The log capture and the host's record of the sounds played are
            // the test's own memory: measured empty each time.
            log.Clear();
            Veltara::SoundManager::Instance().effects.clear();
            faultsSeen = 0;
            rssAtWarmUp = RssKiB();
        }
        // The log capture and the sounds' record would grow without end in a
        // long run: keep what is checked.
        if (log.records.size() > 10000) {
            log.Clear();
            Veltara::SoundManager::Instance().effects.clear();
            faultsSeen = 0;
        }
    }
    for (; faultsSeen < log.records.size(); ++faultsSeen) EXPECT_FALSE(IsFault(log.records[faultsSeen])) << log.records[faultsSeen].text;
    EXPECT_EQ(NotSeen(), "") << "the walk never reached these";
    if (longRun) {
        log.Clear();
        Veltara::SoundManager::Instance().effects.clear();
        const long rss = RssKiB();
        std::printf("soak: %d frames, RSS %ld KiB at frame 10000, %ld KiB at the end\n", frame, rssAtWarmUp, rss);
        EXPECT_LE(rss, rssAtWarmUp + rssAtWarmUp / 20) << "RSS at 10000 frames " << rssAtWarmUp << " KiB, at the end " << rss;
    }
}

}  // namespace
}  // namespace layer
