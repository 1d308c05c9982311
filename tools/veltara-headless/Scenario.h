// Plays a scenario script on the headless host: one command a line, "#"
// comments. Every log record is printed as it comes; an expectation that
// fails stops the run with the failing line.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Body.h"
#include "Checks.h"
#include "Touches.h"
#include "host/Tavu/LogMgr.h"

namespace runner {

struct ScenarioOptions {
    bool quiet = false;          // print only failures
    bool debugRecords = false;   // print debug-level records too
    std::ostream* out = nullptr;
    // Fail the run on an error record no expect-log claimed, and on a reply
    // the host did not deliver.
    bool strict = false;
    // Shuts the layer down after the last command, once, so the records the
    // shutdown writes are checked too (strict mode); none leaves it running.
    std::function<void()> shutdown;
};

class Scenario {
public:
    explicit Scenario(ScenarioOptions options);
    ~Scenario();

    // Runs every line; false at the first failing one (its text in Failure()).
    bool Run(std::istream& script, const std::string& name);
    // One command (a multi-line body keeps its newlines); false with
    // Failure() set when it fails.
    bool Execute(const std::string& text);
    // After the last command: the checks that wait for the end of the script
    // (the strict mode's unclaimed error records, of the last command and of
    // the shutdown, which runs here when the options give one).
    bool Finish();
    // Where the command Execute is given next starts; the reader sets it.
    SourceLocation location_;
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    // True when the run stopped on a fault of the script itself (exit 2), not
    // on an expectation that did not hold (exit 1).
    [[nodiscard]] bool ScriptFault() const { return scriptFault_; }

    static std::string Help();

private:
    // An expectation that did not hold.
    bool Fail(const std::string& why);
    // The script is wrong: a bad count, an unknown command, a malformed body.
    bool ScriptError(const std::string& why);
    // A script error at a place inside the command, such as a body's field
    // (NamedBody::errorAt): the report names that line and column.
    bool ScriptError(const std::string& why, const SourceLocation& at);
    // The failure line: where, whether the script or an expectation failed, why.
    void Report(const SourceLocation& at, const std::string& shown);
    void OnRecord(Tavu::LogLevel level, std::string_view text);

    // A command's words after its name, the text after its name as written,
    // and the whole command.
    struct Args {
        std::vector<std::string> words;
        std::string rest;
        std::string text;
    };
    using Handler = bool (Scenario::*)(const Args&);
    struct CommandSpec {
        std::string_view name;
        std::string_view usage;
        std::string_view what;
        std::string_view example;
        Handler run;
    };
    static const std::vector<CommandSpec>& Commands();

    bool Echo(const Args& a);
    bool Frames(const Args& a);
    bool WaitUntil(const Args& a);
    bool Timezone(const Args& a);
    bool Click(const Args& a);
    bool Press(const Args& a);
    bool Touch(const Args& a);
    bool Drag(const Args& a);
    bool TapScene(const Args& a);
    bool Pointer(const Args& a);
    bool Type(const Args& a);
    bool Select(const Args& a);
    bool Trigger(const Args& a);
    bool Dump(const Args& a);
    bool Reply(const Args& a);
    bool ExpectSent(const Args& a);
    // wait-until expect-sent: frames until the next request goes out, then expect-sent.
    bool WaitUntilSent(const Args& a);
    // A wait's frame cap, written as its last word: a script error out of range.
    bool ReadCap(const std::string& word, std::int64_t& cap);
    // Runs frames, at most cap, until the check holds (it may already); the
    // failure names the check, the cap and what the check said last.
    bool Await(std::string_view name, std::int64_t cap, const Check& check);
    // The next request sent is the body's (its fields as written).
    bool MatchSent(const NamedBody& p);
    // The commands that act as the player does.
    static bool IsInput(Handler run);
    bool Login(const Args& a);
    bool Jump(const Args& a);
    bool Open(const Args& a);
    bool Close(const Args& a);
    // A check of the family (Checks.h), run once.
    bool RunCheck(std::string_view name, const Args& a);
    // Strict mode: the error records of the last command that no expect-log claimed.
    bool Unclaimed();
    // Hands a reply to the host's dispatcher; strict mode fails when it is not delivered.
    bool Deliver(std::uint16_t opcode, std::string_view name, const std::string& bytes);
    // A touch (a "tap", "press", ...) that landed elsewhere than on the named
    // object: the echo says where it went. True when it did.
    bool WentElsewhere(const Landing& landing, const Tavu::GameObject* named, std::string_view touch);

    ScenarioOptions options_;
    std::ostream& out_;
    int sink_ = 0;
    std::vector<LogRecord> since_last_;
    std::size_t sent_seen_ = 0;
    CheckContext checks_;
    SourceLocation records_from_{"", 0, 0};  // the command that wrote since_last_ (line 0: start-up)
    std::string failure_;
    bool scriptFault_ = false;
    bool shuttingDown_ = false;  // the records come from the shutdown after the last command
    std::optional<SourceLocation> faultAt_;  // set by ScriptError(why, at)
    // Presses held across commands where the finger landed: touch PATH down
    // sent elsewhere (by PATH), and the pointer's on the interface.
    std::map<std::string, InterfacePress> touches_;
    InterfacePress pointerPress_;
};

}  // namespace runner
