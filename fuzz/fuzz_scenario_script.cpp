// Feeds arbitrary scenario scripts to the headless runner through the entry
// that `--script -` uses (Scenario::Run over a stream): the reader, the body
// parser, the commands and the echo. Nothing may crash, and what the runner
// prints of the script (its echo and its failure line) holds no raw control
// byte. Scripts that would run many frames or read other files are skipped,
// so each input stays quick; the layer is booted again now and then, so what
// one script leaves behind does not pile up.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "Scenario.h"
#include "ScriptReader.h"
#include "host/Tavu/LogMgr.h"
#include "util/tavu/hostcalls/launch.h"

#include "FuzzDefaults.h"

namespace {

constexpr std::size_t kMaxScriptBytes = 16 * 1024;
constexpr long kMaxNumber = 600;  // frames, frame caps: a few seconds of play
constexpr unsigned kInputsPerBoot = 256;

layer::LaunchOptions Options() {
    layer::LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    // The build's encoding of res/prefabs, as the runner reads it by default.
    o.prefabDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";
    return o;
}

// True when every command is quick to play: no include, and no number above
// the bound in a command that runs frames.
bool Quick(const std::string& script) {
    std::istringstream in(script);
    runner::ScriptReader reader(in, "<stdin>");
    runner::Command c;
    while (reader.Next(c)) {
        std::istringstream words(c.text);
        std::string first, w;
        words >> first;
        const bool runsFrames = first == "frames" || first == "wait-until";
        while (words >> w) {
            if (w == "include") return false;
            if (!runsFrames) continue;
            const std::size_t digits = w.find_first_not_of("+-0123456789.eE");
            if (digits != std::string::npos || w.empty()) continue;
            const double v = std::strtod(w.c_str(), nullptr);
            if (!(v <= kMaxNumber)) return false;
        }
        if (first == "include") return false;
    }
    return true;
}

// The lines the runner writes about the script itself.
void CheckPrinted(const std::string& out) {
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string_view line(out.data() + start, end - start);
        const bool aboutScript = line.rfind("> ", 0) == 0 || line.rfind("  in: ", 0) == 0 ||
                                 line.find(": script error: ") != std::string_view::npos ||
                                 line.find(": FAILED: ") != std::string_view::npos;
        if (aboutScript)
            for (char c : line)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
        start = end + 1;
    }
}

}  // namespace

// Two libFuzzer defaults are off unless the command line sets them: every
// input touches thousands of coverage features, and the entropic schedule's
// bookkeeping for each outweighs the script; and most scripts rightly add to
// the layer's state until the next boot, so libFuzzer would answer each with
// a second run and a scan of the whole heap. LeakSanitizer's check at the end
// of every run still reports any leak with where it was allocated.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char entropicOff[] = "-entropic=0";
    static char perInputLeaksOff[] = "-detect_leaks=0";
    fuzzdefaults::Add(argc, argv, {entropicOff, perInputLeaksOff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool booted = false;
    static unsigned inputs = 0;
    if (size > kMaxScriptBytes) return 0;
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (!Quick(script)) return 0;
    if (!booted) {
        google::protobuf::SetLogHandler(nullptr);
        layer::Launch(Options());
        booted = true;
    } else if (++inputs % kInputsPerBoot == 0) {
        layer::Shutdown();
        layer::Launch(Options());
    }
    std::ostringstream out;
    runner::ScenarioOptions options;
    options.out = &out;
    {
        runner::Scenario scenario(options);
        std::istringstream in(script);
        (void)scenario.Run(in, "<stdin>");
    }
    CheckPrinted(out.str());
    return 0;
}
