// veltara-headless: boots the layer on the headless host with the sample data
// and plays a scenario script, printing the log records as they come.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "Scenario.h"
#include "ScriptReader.h"
#include "host/Tavu/TimeUtil.h"
#include "util/tavu/Random.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

// These exit codes are repeated as numbers in the text of Usage, so a change here needs one there.
constexpr int kHeld = 0;
constexpr int kExpectationFailed = 1;
constexpr int kScriptOrUsageWrong = 2;

// The host clock starts within what a 64-bit millisecond count and a real of
// the frame driver both hold exactly.
constexpr std::int64_t kMaxClockMs = std::int64_t{1} << 53;

// The option list is written by hand, so an option added to the loop in main needs its line here.
// The script commands come from Scenario::Help.
void Usage(std::ostream& out) {
    out << "usage: veltara-headless [options] SCRIPT\n"
           "       veltara-headless [options] --script -    read the script from standard input\n"
           "options:\n"
           "  --quiet          print only a failure\n"
           "  --debug          print debug records too\n"
           "  --strict         fail on an error record no expect-log claimed (those of the\n"
           "                   shutdown after the last command too), and on a reply the host\n"
           "                   did not deliver; the tests run the bundled session with it, the\n"
           "                   scenarios of tests/scenarios without it\n"
           "  --data DIR       the folder holding Doc/excel/ (default: the build folder); one\n"
           "                   without it is refused at start\n"
           "  --prefabs DIR    a prefab catalogue folder of text (*.txtpb) or encoded (*.binpb)\n"
           "                   files (default: the build's encoding of res/prefabs); it must exist\n"
           "  --seed N         seed of the layer's random source (a whole number, 0 or more)\n"
           "  --timezone ZONE  the device's time zone: UTC, an offset (+05:30, -03:00) or a zone\n"
           "                   name (Europe/Berlin); default: TZ of the environment, UTC when unset\n"
           "  --clock MS       the host clock's start, in milliseconds (default 0)\n"
           "  --opcodes        print every opcode number with its message name, and exit\n"
           "  --help           this text\n"
           "The same script and options print the same output, byte for byte.\n"
           "Script: one command a line; a line whose first non-blank character is '#' is a\n"
           "comment, inside a body too. A body NAME { protobuf text } may go on over lines until\n"
           "its braces close, and nothing may follow it. include FILE plays another script in\n"
           "place: FILE relative to the folder of the script that includes it (the working\n"
           "folder for --script -); a missing file's error shows the path looked for; a cycle\n"
           "or a folder is an error.\n"
           "Paths name scene objects from a root, one segment a name:\n"
           "Canvas/LayoutDialog/UITip/Text. Among children of one name, NAME[n] is the n-th\n"
           "(from 1) and NAME alone the first; dump shows that index beside each of them. A\n"
           "path that names nothing fails a check or an input, naming the first missing\n"
           "segment and the children that stand there; expect-absent checks that it does.\n"
           "The echo shows secrets (the login token, the gift code) as their length only. An\n"
           "input a view drops because it is still opening, closing, hidden or behind the\n"
           "chain's front is named under its command: (ignored: WarehouseDialog is still\n"
           "opening); expect-dialog CLASS ready waits for a dialog to take input.\n"
           "The layer's records name a request by number (Send opcode[10035] msg: ...);\n"
           "--opcodes prints the table of numbers and names.\n"
           "Exit codes: 0 every expectation held; 1 an expectation failed; 2 the script or the\n"
           "command line is wrong. A failure names file, line and column; one found after\n"
           "the last command (strict: the records of the end) names that command.\n\n"
        << runner::Scenario::Help();
}

// Needs only the static table, so main can call it before anything is launched.
void Opcodes(std::ostream& out) {
    for (const auto& e : layer::Enum::OpcodeTable())
        out << layer::Enum::OpcodeNumber(e.opcode) << " " << e.name << "\n";
}

// Returns the exit code so that main can report and leave in one statement. The message often
// quotes an argument as typed, so Printable escapes its control characters and cuts it when long.
int UsageError(const std::string& why) {
    std::cerr << "veltara-headless: " << runner::Printable(why) << "\n"
              << "try 'veltara-headless --help'\n";
    return kScriptOrUsageWrong;
}

// Reads the whole text as a decimal number within lo and hi, both included; anything else gives
// nullopt.
template <typename T>
std::optional<T> Whole(std::string_view text, T lo, T hi) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing characters: "12x" parses as 12 but stops at the x. Empty
    // text, a leading space or plus sign, and a number too big for T fail through ec, as does "-1"
    // for an unsigned T.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

// Reads the options, then checks folders, time zone and script, and only then touches the layer:
// zone and seed, launch, clock, run, shutdown. Every usage error therefore returns before the
// layer has been started. --help and --opcodes act as soon as the loop reaches them, so later
// arguments are not looked at, while a mistake before them is still reported.
int main(int argc, char** argv) {
    runner::ScenarioOptions options;
    layer::LaunchOptions launch;
    launch.dataRoot = VELTARA_DATA_ROOT;
    // The catalogue the build encoded from res/prefabs: no text parse at start-up.
    launch.prefabDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";
    // Empty means no script was named yet; "-" stands for standard input.
    std::string script;
    // Optional because 0 is a valid seed and must differ from no seed given.
    std::optional<std::uint64_t> seed;
    std::optional<std::string> zone;
    std::int64_t clock = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> value;
        // "--name=value" and "--name value" alike.
        if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            // The value is copied out before the resize cuts it off. The split is at the first
            // equals sign, so "--data=a=b" gives the folder "a=b". A script path holding an equals
            // sign has no leading dashes and stays whole.
            value = a.substr(a.find('=') + 1);
            a.resize(a.find('='));
        }
        // The branches below dereference value without a test, relying on this list. A new option
        // with a value must be named here too.
        const bool takesValue = a == "--data" || a == "--prefabs" || a == "--script" || a == "--seed" ||
                                a == "--timezone" || a == "--clock";
        if (takesValue && !value) {
            if (i + 1 >= argc) return UsageError("option " + a + " needs a value");
            // The next argument is taken whatever it looks like, which lets "--script -" work. It
            // also means "--seed --quiet" tries to read "--quiet" as the seed and is refused.
            value = argv[++i];
        }
        if (!takesValue && value) return UsageError("option " + a + " takes no value");
        if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return kHeld;
        } else if (a == "--opcodes") {
            Opcodes(std::cout);
            return kHeld;
        } else if (a == "--quiet") {
            options.quiet = true;
        } else if (a == "--debug") {
            options.debugRecords = true;
        } else if (a == "--strict") {
            options.strict = true;
        } else if (a == "--data") {
            launch.dataRoot = *value;
        } else if (a == "--prefabs") {
            launch.prefabDir = *value;
        } else if (a == "--seed") {
            // A repeated option replaces the earlier value; only the script may not be given
            // twice.
            seed = Whole<std::uint64_t>(*value, 0, UINT64_MAX);
            if (!seed) return UsageError("--seed takes a whole number, 0 or more: " + *value);
        } else if (a == "--timezone") {
            zone = *value;
        } else if (a == "--clock") {
            auto ms = Whole<std::int64_t>(*value, 0, kMaxClockMs);
            if (!ms) return UsageError("--clock takes whole milliseconds from 0 to " + std::to_string(kMaxClockMs) + ": " + *value);
            // A word without a leading dash is the script. A bare "-" is not, and ends as an
            // unknown option unless --script stands before it.
            clock = *ms;
        } else if (a == "--script" || (!a.empty() && a[0] != '-')) {
            const std::string path = a == "--script" ? *value : a;
            if (!script.empty()) return UsageError("one script only: " + script + " and " + path);
            script = path;
        } else {
            return UsageError("unknown option: " + a);
        }
    }
    if (script.empty()) return UsageError("no script given");
    // Folders that would only show as missing data later, blamed on a line of
    // the script, are refused here.
    {
        // With an error code, is_directory returns false for a path it cannot examine instead of
        // throwing, so that case ends in the same usage error.
        std::error_code ec;
        const std::filesystem::path excel = std::filesystem::path(launch.dataRoot) / "Doc" / "excel";
        if (!std::filesystem::is_directory(excel, ec))
            return UsageError("--data: " + launch.dataRoot + " holds no Doc/excel folder (looked for " +
                              excel.string() + ")");
        if (!std::filesystem::is_directory(launch.prefabDir, ec))
            return UsageError("--prefabs: no such folder: " + launch.prefabDir);
    }

    // The device's zone: the flag's, else the environment's (UTC without TZ).
    std::unique_ptr<layer::TimeZone> deviceZone;
    if (zone) {
        // Named gives null for a zone it does not know, which is refused here before SetLocal
        // could receive it.
        deviceZone = layer::TimeZone::Named(*zone);
        if (!deviceZone) return UsageError("unknown time zone: " + *zone);
    } else {
        deviceZone = layer::TimeZone::FromEnvironment();
    }

    // Declared outside the block because the run reads from it later. It stays unopened for
    // standard input.
    std::ifstream file;
    if (script != "-") {
        std::error_code ec;
        const auto status = std::filesystem::status(script, ec);
        if (ec || !std::filesystem::exists(status)) return UsageError("no such script: " + script);
        // A folder may open without an error on some platforms and fail only when read, so the
        // kind is checked first. Pipes and devices are refused too; piped text comes in through
        // "--script -".
        if (!std::filesystem::is_regular_file(status)) return UsageError("the script is not a regular file: " + script);
        // Binary mode hands over the bytes unchanged, with no translation of line ends.
        file.open(script, std::ios::binary);
        if (!file) return UsageError("cannot read " + script);
    }

    // A zone and a seed set before the layer boots stay for the run.
    layer::TimeZone::SetLocal(std::move(deviceZone));
    if (seed) layer::Random::Seed(*seed);
    // The layer shuts down inside the run, after its last command, so strict
    // mode checks the records of the shutdown too.
    bool shutDown = false;
    // The hook holds a reference to shutDown, a local of main that is declared before the scenario
    // and so outlives it. The flag tells the end of main that the layer is already down.
    options.shutdown = [&shutDown] {
        layer::Shutdown();
        shutDown = true;
    };
    runner::Scenario scenario(options);
    layer::Launch(launch);
    // Set after the launch and before the first command, so the script starts at this time
    // whatever the clock read during the boot.
    Tavu::TimeUtil::SetNowMilliSecond(clock);
    const bool ok = script == "-" ? scenario.Run(std::cin, "<stdin>") : scenario.Run(file, script);
    // Covers a run that ended without calling the hook, so the layer is shut down once either way.
    if (!shutDown) layer::Shutdown();
    // A failed run has two codes: 2 when the script itself was at fault, the same as for a wrong
    // command line, and 1 when an expectation failed.
    return ok ? kHeld : scenario.ScriptFault() ? kScriptOrUsageWrong : kExpectationFailed;
}
