// Feeds arbitrary server messages to the feature screens while they are open:
// a logged-in session on the sample data, and each input's first byte picks
// one screen (a lobby dialog, cultivation's pot detail or planting, the
// nursery, gathering's prepare dialog, alchemy, a town function, the lucky
// draw). The rest are up to four messages, delivered through the host entry
// receive_message, then a frame. Each message is two bytes that pick the
// opcode (a first byte 0xFF gives the second byte itself, a number outside
// the opcode table; an opcode's own number, big-endian, gives that opcode;
// anything else picks one of the table's opcodes), two bytes of length
// (little-endian, cut to what is left) and the message bytes. A reply acts on
// a screen only as the answer to that screen's request, so the first and third
// message of an input, when they are replies, answer a request the open screen
// is made to send just before (in its current mode), and the others arrive
// unasked. Nothing may crash, leak or trip the sanitizers; the layer's refusal
// records are expected and dropped.
//
// Opening a screen costs what a few dozen inputs do, so the screen stays open
// while inputs pick it, and another opens at most every kInputsPerOpen inputs
// (the first input of a run always opens its own); in between, an input plays
// on the screen that is open. The player state grows with what the messages
// add, so the session starts afresh (the layer launched again, the login and
// the enter data played) every kInputsPerEntry inputs and whenever the state
// has grown past a bound: runs stay quick and reproducible enough.
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "Scenario.h"
#include "client/login.pb.h"
#include "host/Engine.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/protobuf.h"
#include "system/Data/GameData.h"
#include "system/Draw/DrawMainView.h"
#include "system/Potting/PottingController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/hostcalls/launch.h"

#include "FuzzDefaults.h"

namespace {

constexpr unsigned kInputsPerEntry = 1024;
constexpr unsigned kInputsPerOpen = 32;
constexpr std::size_t kMaxPlayerRecords = 400;
constexpr int kMaxMessages = 4;
constexpr double kFrame = 1.0 / 60.0;

// A level-5 player past the first-entry guide, with something on every
// screen: elves in the nursery and on a gathering team, a tended pot with a
// crop, a formula with a refining record, a mail, an entrust, handbook entries.
constexpr std::string_view kEnterData = R"pb(
serverTimestamp: 1700000000000
ostrelan { level: 5 guideID: 2 isCheckin: false checkinDays: 2
           workshopDecorates { key: 1 value: 80001 } workshopDecorates { key: 2 value: 80003 } }
items { itemsMap { key: 500 value { cfgId: 500 num: 5000 } } itemsMap { key: 501 value { cfgId: 501 num: 50 } }
        itemsMap { key: 10001 value { cfgId: 10001 num: 6 } } itemsMap { key: 10005 value { cfgId: 10005 num: 4 } }
        itemsMap { key: 21001 value { cfgId: 21001 num: 3 } } itemsMap { key: 40011 value { cfgId: 40011 num: 1 } } }
elfs { elfsMap { key: 11 value { cfgID: 70101 level: 5 } } elfsMap { key: 31 value { cfgID: 70401 level: 1 } }
       elfsMap { key: 32 value { cfgID: 70402 level: 1 } } }
tasks { tasksMap { key: 1 value { state: 2 value: 0 } } }
entrusts { entrustsList { cfgId: 1 npcIndex: 0 deliveryItem { cfgId: 10001 num: 5 } rewardItems { cfgId: 500 num: 100 } } }
gathers {
    landInElementDay: 3
    areaMap { key: 1 value { type: 1 cfgId: 101 } }
    areaMap { key: 2 value { type: 2 cfgId: 201 elfsKey: 32 startTime: 1700000000 overTime: 1700000300 } }
    areaMap { key: 3 value { type: 3 } }
    areaMap { key: 4 value { type: 4 } }
    areaMap { key: 5 value { type: 5 } }
}
handbooks { handbooksMap { key: 10001 value { isNew: true } } handbooksMap { key: 70101 value { } } }
cultures {
    groovesMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 11
        corps { cfgId: 20001 posIdxInPot: 1 startTime: 1700000000 overTime: 1700000400 } } } }
    groovesMap { key: 2 value { cfgId: 2 unlock: true pot { cfgId: 30103 } } }
    groovesMap { key: 3 value { cfgId: 3 unlock: true } }
    groovesMap { key: 4 value { cfgId: 4 } }
    groovesMap { key: 5 value { cfgId: 5 } }
    groovesMap { key: 6 value { cfgId: 6 } }
    potPutMap { key: 30101 value { curPutNum: 1 begainId: 30101 endId: 30103 } }
    potPutMap { key: 30201 value { curPutNum: 0 begainId: 30201 endId: 30203 } }
    potPutMap { key: 30301 value { curPutNum: 0 begainId: 30301 endId: 30302 } }
    potPutMap { key: 30401 value { curPutNum: 0 begainId: 30401 endId: 30402 } }
    plantUnlockMap { key: 20001 value { plantCfgId: 20001 unlock: true } }
    lastUnlockIdx: 3
}
mails { mails { key: 1 value { title: "Supplies" sender: 1 createTime: 1700000300 invalidTime: 1800000000
                               type: 2 content: "For the workshop." attachments { cfgId: 10001 num: 2 } } } }
alchemy { selectedFormulaID: 60001 }
formulas { formulasMap { key: 60001 value { useRefiningUID: 11 refinings { key: 11 value {
    stage: 2 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } } } } }
)pb";

// The scene a screen lives in, and the runner lines that reach it from the lobby.
struct Base {
    std::string_view scene;
    std::string_view enter;
};

constexpr Base kLobby{"LobbyController",
                      "jump scene LobbyController\nframes 1\nwait-until expect-scene LobbyController 10"};
constexpr Base kTown{"TownController",
                     "jump scene TownController\n"
                     "reply G2C_GetTownData { town { hearsay { hearsayIDs: 1 } } shop { type: 1 openTime: 1699990000 "
                     "nextTime: 1700090000 shopGoodses { cfgID: 10 num: 1 discount: 10000 } shopGoodses { cfgID: 30 "
                     "num: 3 discount: 7500 } } }\n"
                     "frames 1\nwait-until expect-scene TownController 10"};
constexpr Base kPotting{"PottingController", "jump func 407\nframes 1\nwait-until expect-scene PottingController 10"};
constexpr Base kGather{"GatherController", "jump func 406\nframes 1\nwait-until expect-window GatherMainView 10"};
constexpr Base kMetallurgy{"MetallurgyController",
                           "jump func 409\nframes 1\nwait-until expect-window MetallurgyMainView 10"};
constexpr Base kDraw{"DrawController", "jump func 408\nframes 1\nwait-until expect-window DrawMainView 10"};

// A screen: its scene, the runner lines that open it there, and the dialog
// whose being shown (focused or behind another) means it is still open; none
// for a scene's own window.
struct Screen {
    const Base* base;
    std::string_view open;
    std::string_view dialog;
};

const std::array<Screen, 18> kScreens{{
    {&kLobby, "frames 2 0.5", ""},
    {&kLobby, "jump func 411", "WarehouseDialog"},
    {&kLobby, "jump func 416", "CheckinDialog"},
    {&kDraw, "", ""},
    {&kPotting, "open dialog CultivatePotDetailDialog 1 1", "CultivatePotDetailDialog"},
    {&kPotting, "frames 2 0.5\ntap-scene SceneRoot/PottingScene/tab1/Pot1\nwait-until expect-dialog PlantSelDialog open 10",
     "PlantSelDialog"},
    {&kLobby, "jump func 412", "NurseryDialog"},
    {&kLobby, "jump func 412\nframes 2 0.5\nopen dialog ElfDetailDialog 11 nursery\nframes 2 0.5", "ElfDetailDialog"},
    {&kGather, "open dialog GatherPrepareExploreView 2", "GatherPrepareExploreView"},
    {&kMetallurgy, "", ""},
    {&kMetallurgy, "frames 2 0.5\nclick Canvas/LayoutView/UILianjin_DownBtns_View/script_mode_alchemy/formulaBtn",
     "FormulaSelectDialog"},
    {&kTown, "jump func 405\nreply G2C_GetPrayData { pray { days: 3 } }", "PrayDialog"},
    {&kTown,
     "jump func 401\nreply G2C_EntrustGetData { entrusts { entrustsList { cfgId: 1 npcIndex: 0 deliveryItem { cfgId: "
     "10001 num: 5 } rewardItems { cfgId: 500 num: 100 } rewardItems { cfgId: 507 num: 20 } } } }",
     "EntrustBoardDialog"},
    {&kTown, "jump func 402", "SundryShopDialog"},
    {&kTown,
     "jump func 400\nreply G2C_GetStudy { study { cfgIDs: [60001, 60002] canStudyCount: 1 buyStudyCount: 1 nextTime: "
     "1700003600 } }",
     "StudyDialog"},
    {&kLobby, "jump func 414", "HandbookDialog"},
    {&kLobby, "jump func 413", "HandaccountDialog"},
    {&kLobby, "jump func 420", "MailDialog"},
}};

std::size_t log_bytes = 0;
std::string enter_bytes;
std::optional<std::size_t> current;  // the screen open now, if any
unsigned since_open = kInputsPerOpen;  // inputs since a screen was opened

// Plays runner lines; a line that fails only means the screen did not open
// as hoped (a message before may have moved the session), which the next
// input's check sees.
void Play(std::string_view lines) {
    if (lines.empty()) return;
    runner::ScenarioOptions options;
    options.quiet = true;
    std::ostringstream out;
    options.out = &out;
    runner::Scenario scenario(options);
    std::istringstream in{std::string(lines)};
    (void)scenario.Run(in, "<screen>");
}

std::string SceneName() { return Tavu::SceneUtil::GetCurrentSceneName(); }

bool Shown(std::string_view dialog) {
    auto* view = dynamic_cast<layer::BaseView*>(layer::InsOfClass(dialog));
    return view && view->ViewState == layer::BaseView::Show;
}

bool StillOpen(const Screen& s) { return SceneName() == s.base->scene && (s.dialog.empty() || Shown(s.dialog)); }

std::size_t PlayerRecords() {
    const layer::PlayerData& p = *layer::GameData::Player;
    std::size_t n = p.GoodsDic.size() + p.ElfDic.size() + p.GatherAreaDic.size() + p.PotPutDic.size() +
                    p.FormulaDic.size() + p.TaskDic.size() + p.EntrustArr.size() + p.AchievementDic.size() +
                    p.Shops.size() + p.Mails.size();
    for (const auto& [page, slots] : p.CultureGrooveTable) n += slots.size();
    if (p.HandBookDic) n += p.HandBookDic->size();
    return n;
}

void Deliver(std::uint16_t opcode, const std::string& bytes) {
    const auto& receive = Tavu::Engine::Entries().receive_message;
    Tavu::Engine::Call("receive_message", [&] { receive(opcode, &bytes); });
}

// A new session: the layer launched afresh, the login played, the enter
// data delivered and the lobby loaded. Views hold the player's records, so the
// state is never cleared under an open scene; the whole layer goes instead.
void Start() {
    static bool launched = false;
    if (launched) layer::Shutdown();
    layer::LaunchOptions options;
    options.dataRoot = VELTARA_DATA_ROOT;
    options.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    layer::Launch(options);
    launched = true;
    Play("wait-until expect-window LoginView 60\nframes 20\n"
         "login 13800138000 A2C_Login { playerUID: 900001 centerID: 1 regtime: 1700000000 loginPoint: \"lp-1\" } "
         "L2C_Enter { }");
    Deliver(layer::Enum::OpcodeNumber(layer::Enum::Opcode::G2C_GetEnterData), enter_bytes);
    Play("wait-until expect-scene LobbyController 10\nframes 2 0.5");
    current.reset();
    since_open = kInputsPerOpen;
    if (SceneName() != kLobby.scene) {
        std::fprintf(stderr, "fuzz_feature_replies: the session did not reach the lobby (%s)\n", SceneName().c_str());
        std::abort();
    }
}

void Boot() {
    google::protobuf::SetLogHandler(nullptr);
    // Records are built (the dumps run) and dropped; the sink outlives relaunches.
    Tavu::LogMgr::AddSink([](Tavu::LogLevel, std::string_view text) { log_bytes += text.size(); });
    Veltara::G2C_GetEnterData enter;
    if (!google::protobuf::TextFormat::ParseFromString(std::string(kEnterData), &enter)) std::abort();
    enter_bytes = enter.SerializeAsString();
    Start();
}

// The screen's scene is loaded afresh (taking the dialogs of the scene
// before along), then the screen opened on it. A function's scene entered
// again from itself is not reloaded, so that one goes by the lobby.
void Open(std::size_t index) {
    const Screen& s = kScreens[index];
    if (s.base != &kLobby && SceneName() == s.base->scene) Play(kLobby.enter);
    Play(s.base->enter);
    Play(s.open);
    current = index;
}

// The open screen sends the request a reply answers: the screen's dialog
// when it has one, else the scene's window, in the mode the scene is in.
void AskAsTheScreen(std::uint16_t reply) {
    const auto request = layer::Enum::OpcodeFromNumber(reply - 1);
    if (reply % 2 != 0 || !request || !current) return;
    const std::string name(layer::Enum::OpcodeName(*request));
    if (name.rfind("C2G_", 0) != 0) return;
    const std::unique_ptr<google::protobuf::Message> message = layer::Protobuf::New(layer::Enum::MessageTypeName(*request));
    if (!message) return;
    const Screen& s = kScreens[*current];
    const layer::Object* screen = s.dialog.empty() ? nullptr : layer::InsOfClass(s.dialog);
    if (!screen && layer::UIManager::Ins) screen = layer::UIManager::Ins->CurWindow;
    std::int64_t mode = 0;
    if (s.base == &kPotting && layer::PottingController::Ins) mode = layer::PottingController::Ins->Mode.value_or(0);
    if (s.base == &kDraw && layer::DrawMainView::Ins) mode = static_cast<std::int64_t>(layer::DrawMainView::Ins->mode);
    layer::MessageMgr::Send(*request, *message, {screen, 0, mode});
}

std::uint16_t PickOpcode(std::uint8_t hi, std::uint8_t lo) {
    if (hi == 0xFF) return lo;
    const std::uint16_t n = static_cast<std::uint16_t>((hi << 8) | lo);
    if (layer::Enum::IsOpcode(n)) return n;
    const auto table = layer::Enum::OpcodeTable();
    return layer::Enum::OpcodeNumber(table[n % table.size()].opcode);
}

}  // namespace

// Two libFuzzer defaults cost this target several times what its inputs do,
// so they are off unless the command line sets them. Every input runs frames
// through a whole screen and touches tens of thousands of coverage features,
// and the entropic schedule's bookkeeping for each outweighs the input. Most
// inputs rightly add to the session's state (records, views, timers), so they
// allocate more than they free, and libFuzzer answers each such input with a
// second run and a scan of the whole heap; LeakSanitizer's check at the end
// of every run still reports any leak with where it was allocated.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char entropicOff[] = "-entropic=0";
    static char perInputLeaksOff[] = "-detect_leaks=0";
    fuzzdefaults::Add(argc, argv, {entropicOff, perInputLeaksOff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    static unsigned inputs = 0;
    if (size == 0) return 0;
    if (++inputs % kInputsPerEntry == 0 || PlayerRecords() > kMaxPlayerRecords) Start();
    // What the screens send is never read back here.
    Pyrell::LoginHelper::ClearSent();

    // Opening a screen costs what a few dozen messages do, so another screen
    // opens at most every few inputs; in between, an input plays on the
    // screen that is open.
    ++since_open;
    const std::size_t screen = data[0] % kScreens.size();
    if ((current != screen || !StillOpen(kScreens[screen])) && since_open >= kInputsPerOpen) {
        Open(screen);
        since_open = 0;
    }

    std::size_t at = 1;
    for (int m = 0; m < kMaxMessages && size - at >= 2; ++m) {
        const std::uint16_t opcode = PickOpcode(data[at], data[at + 1]);
        at += 2;
        std::size_t length = 0;
        if (size - at >= 2) {
            length = data[at] | (std::size_t{data[at + 1]} << 8);
            at += 2;
        }
        if (length > size - at) length = size - at;
        const std::string bytes(reinterpret_cast<const char*>(data + at), length);
        at += length;
        if (m % 2 == 0) AskAsTheScreen(opcode);
        Deliver(opcode, bytes);
    }
    // What the replies deferred (a scene pushed, a dialog queued) runs, and
    // the screen's clips and timers move on.
    Tavu::Engine::Frame(kFrame);
    return 0;
}
