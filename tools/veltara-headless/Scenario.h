// Plays a scenario script on the headless host: one command a line, "#"
// comments. Every log record is printed as it comes; an expectation that
// fails stops the run with the failing line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/Tavu/LogMgr.h"

namespace runner {

struct ScenarioOptions {
    bool quiet = false;          // print only failures
    bool debugRecords = false;   // print debug-level records too
    std::ostream* out = nullptr;
};

class Scenario {
public:
    explicit Scenario(ScenarioOptions options);
    ~Scenario();

    // Runs every line; false at the first failing one (its text in Failure()).
    bool Run(std::istream& script, const std::string& name);
    // One command; false with Failure() set when it fails.
    bool Execute(const std::string& line);
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    // True when the run stopped on a fault of the script itself (exit 2), not
    // on an expectation that did not hold (exit 1).
    [[nodiscard]] bool ScriptFault() const { return scriptFault_; }

    static std::string Help();

private:
    struct Record {
        Tavu::LogLevel level;
        std::string message;
    };
    // An expectation that did not hold.
    bool Fail(const std::string& why);
    // The script is wrong: a bad count, an unknown command, a malformed body.
    bool ScriptError(const std::string& why);
    void OnRecord(Tavu::LogLevel level, std::string_view text);

    bool Frames(const std::vector<std::string>& args);
    bool Click(const std::vector<std::string>& args);
    bool Press(const std::vector<std::string>& args);
    bool Drag(const std::vector<std::string>& args);
    bool TapScene(const std::vector<std::string>& args);
    bool Trigger(const std::vector<std::string>& args);
    bool Dump(const std::vector<std::string>& args);
    bool ExpectLog(const std::string& rest);
    bool ExpectText(const std::vector<std::string>& args, const std::string& rest);
    bool ExpectActive(const std::vector<std::string>& args);
    bool Reply(const std::string& rest);
    bool ExpectSent(const std::string& rest);
    bool Login(const std::string& rest);
    bool Jump(const std::vector<std::string>& args);

    ScenarioOptions options_;
    std::ostream& out_;
    int sink_ = 0;
    std::vector<Record> since_last_;
    std::size_t sent_seen_ = 0;
    std::string failure_;
    bool scriptFault_ = false;
};

}  // namespace runner
