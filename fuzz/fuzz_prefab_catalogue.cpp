// Feeds arbitrary bytes to the prefab catalogue as one more catalogue file, laid
// over the bundled ones, read both as text and as an encoded catalogue (what
// start-up reads), on a launched layer: every prefab it lists is instantiated
// (binding whatever class it names, the layer's own windows, dialogs and
// singletons included), played for a while, hidden, shown again and
// destroyed. Nothing may crash, recurse without end or build without bound;
// whatever a binder keeps must read as null once it is gone.
//
// Launching the layer costs what dozens of inputs do, so one launch serves
// inputs for as long as they leave it as they found it: after each input the
// objects, singletons, tweens, listeners, schedules and scene are compared
// with what stood after the launch, and any difference launches the layer
// afresh before the next input (so does every kInputsPerLaunch-th input). The
// bundled catalogue stays loaded; the input's files are an overlay, dropped
// after it. A crash file replayed alone runs on a fresh launch.
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/Tween.h"
#include "host/Veltara/InputManager.h"
#include "host/prefabs.pb.h"
#include "prepare_require/class.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/hostcalls/launch.h"

#include "FuzzDefaults.h"

namespace {

std::size_t log_bytes = 0;
int sink = 0;
// The catalogue the build encoded from res/prefabs, as start-up reads it: a
// text parse of every area at each launch would cost more than the input.
const std::string kPrefabDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";

void Boot() {
    static bool catalogueLoaded = false;
    layer::LaunchOptions options;
    options.dataRoot = VELTARA_DATA_ROOT;
    options.prefabDir = kPrefabDir;
    // Read once: the bundled catalogue is never changed, only overlaid.
    options.keepCatalogue = catalogueLoaded;
    catalogueLoaded = true;
    layer::Launch(options);
    // Records are built and dropped; VELTARA_FUZZ_LOG=1 prints them, to follow one input.
    static const bool print = std::getenv("VELTARA_FUZZ_LOG") != nullptr;
    sink = Tavu::LogMgr::AddSink([](Tavu::LogLevel, std::string_view text) {
        log_bytes += text.size();
        if (print) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
}

void Halt() {
    layer::Shutdown({.keepCatalogue = true});
    Tavu::LogMgr::RemoveSink(sink);
}

std::size_t ValidItems(layer::ScheduleUtil* s) {
    std::size_t n = 0;
    if (s)
        for (auto& item : s->scheduleList())
            if (item->isValid) ++n;
    return n;
}

// What an input may leave behind in the layer it played on.
struct Footprint {
    std::size_t objects = 0;
    std::size_t singletons = 0;
    std::size_t tweens = 0;
    std::size_t schedules = 0;
    std::size_t lateSchedules = 0;
    std::size_t inputActions = 0;
    std::map<std::uint16_t, int> opcodes;
    std::map<int, std::size_t> triggers;
    std::string scene;
    bool operator==(const Footprint&) const = default;
};

Footprint Measure() {
    Footprint f;
    f.objects = Tavu::GameObject::LiveCount();
    f.singletons = layer::InsOwner::Count();
    f.tweens = Tavu::Tween::ActiveCount();
    f.schedules = ValidItems(layer::ScheduleUtil::Default());
    f.lateSchedules = ValidItems(layer::ScheduleUtil::LateUpdate());
    f.inputActions = Veltara::InputManager::Instance().ActionCount();
    for (const auto& e : layer::Enum::OpcodeTable()) {
        const auto op = layer::Enum::OpcodeNumber(e.opcode);
        if (int n = Pyrell::ScriptMessageDispatcher::Registrations(op)) f.opcodes[op] = n;
    }
    for (const auto& e : layer::Enum::kTriggerTable) {
        const int id = static_cast<int>(e.id);
        if (const auto* l = layer::TriggerMgr::ListOf(id); l && l->size()) f.triggers[id] = l->size();
    }
    f.scene = Tavu::SceneUtil::GetCurrentSceneName();
    return f;
}

// One launch serves inputs until one leaves the layer otherwise than the
// launch did, and at most kInputsPerLaunch of them: the host's records of
// what was played (sounds, for one) grow with every input.
constexpr unsigned kInputsPerLaunch = 1024;
struct Launched {
    bool up = false;
    Footprint footprint;
    unsigned inputs = 0;
};
Launched launched;

void Ready() {
    if (launched.up) return;
    Boot();
    // The first scene's opening plays out before the footprint is taken.
    Tavu::Engine::Frames(40, 1.0 / 20);
    launched = {true, Measure(), 0};
}

void StandDownIfChanged() {
    if (++launched.inputs < kInputsPerLaunch && Measure() == launched.footprint) return;
    Halt();
    launched.up = false;
}

// Every bound object below g still answers as what it was bound to.
void TouchBound(Tavu::GameObject* g) {
    for (const auto& c : g->components())
        if (auto* envoy = dynamic_cast<Tavu::ScriptEnvoy*>(c.get()))
            if (Tavu::Bindable* obj = envoy->ScriptObj()) {
                log_bytes += obj->ClassName().size();
                if (obj->Envoy) log_bytes += obj->Envoy->RunningClips();
            }
    for (const auto& child : g->children()) TouchBound(child.get());
}

}  // namespace

// The entropic schedule is off unless the command line sets it: every input plays what it instantiates on the whole layer.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char entropicOff[] = "-entropic=0";
    fuzzdefaults::Add(argc, argv, {entropicOff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // What one input did to the windows and singletons must not decide what
    // the next one finds.
    Ready();
    Tavu::PrefabCatalogue::OverlayText(text, "fuzz input");
    Tavu::PrefabCatalogue::OverlayBinary(text, "fuzz input.binpb");

    // The paths the input lists, as the catalogue read them (text first).
    std::vector<std::string> paths;
    auto take = [&](const hostres::Catalogue& listed) {
        for (const auto& p : listed.prefabs())
            if (paths.size() < 8) paths.push_back(p.path());
    };
    hostres::Catalogue listed;
    google::protobuf::TextFormat::Parser parser;
    parser.SetRecursionLimit(64);
    if (parser.ParseFromString(text, &listed)) take(listed);
    if (size <= static_cast<std::size_t>(INT_MAX)) {
        hostres::Catalogue encoded;
        google::protobuf::io::CodedInputStream in(data, static_cast<int>(size));
        in.SetRecursionLimit(64);
        if (encoded.ParseFromCodedStream(&in)) take(encoded);
    }

    std::vector<Tavu::Ref<Tavu::GameObject>> made;
    Tavu::Engine::Call("fuzz", [&] {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            Tavu::Transform* parent = i % 2 ? DefaultSceneObjectInfo::LayoutViewTrans : nullptr;
            if (Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(paths[i], parent))
                made.push_back(g->SelfRef());
        }
    });
    Tavu::Engine::Frames(20, 1.0 / 20);
    for (auto& g : made)
        if (g) TouchBound(g.get());
    Tavu::Engine::Call("fuzz", [&] {
        for (auto& g : made)
            if (g) g->SetActive(false);
    });
    Tavu::Engine::Frames(2, 1.0 / 20);
    Tavu::Engine::Call("fuzz", [&] {
        for (auto& g : made)
            if (g) g->SetActive(true);
    });
    Tavu::Engine::Frames(10, 1.0 / 20);
    // Half go inside a call, half between frames.
    Tavu::Engine::Call("fuzz", [&] {
        for (std::size_t i = 0; i < made.size(); i += 2)
            if (made[i]) made[i]->Destroy();
    });
    Tavu::Engine::Frame(1.0 / 20);
    for (std::size_t i = 1; i < made.size(); i += 2)
        if (made[i]) made[i]->Destroy();
    Tavu::Engine::Frames(3, 1.0 / 20);
    Tavu::PrefabCatalogue::DropOverlay();
    StandDownIfChanged();
    return 0;
}
