// The runner's checks of the layer's state, one family read by name: each
// check is parsed once (a wrong argument is a script error) and can then be
// evaluated any number of times, by its own command or by `wait-until`.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/LogMgr.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace layer {
class AniView;
}  // namespace layer

namespace runner {

struct LogRecord {
    Tavu::LogLevel level;
    std::string message;
    bool claimed = false;  // an expect-log matched it
};

// What checks read besides the layer's own state; owned by the scenario.
struct CheckContext {
    std::vector<LogRecord>* records = nullptr;  // written since the last command
    std::size_t* sentSeen = nullptr;            // requests already matched by expect-sent
    std::size_t soundsBefore = 0;               // effects played before the last command
};

// Evaluates to the empty text while the check holds, else to what differs.
using Check = std::function<std::string()>;

struct CheckSpec {
    std::string_view name;
    std::string_view usage;    // the arguments
    std::string_view what;     // one line for --help
    std::string_view example;
    int arity;                 // words taken; -1: the rest of the line
};
[[nodiscard]] const std::vector<CheckSpec>& CheckSpecs();
[[nodiscard]] const CheckSpec* FindCheck(std::string_view name);

// Parses the arguments of a check (words for a fixed arity, rest for the
// others); nullopt with why set when the script is wrong.
[[nodiscard]] std::optional<Check> ParseCheck(const CheckSpec& spec, const std::vector<std::string>& words,
                                              const std::string& rest, CheckContext& ctx, std::string& why);

bool ParseLevel(std::string_view s, Tavu::LogLevel& level);
// The letter a record's level is shown with: "D", "I", "W", "E".
[[nodiscard]] const char* LevelTag(Tavu::LogLevel level);

// Why the view's wrapped clicks do nothing now ("WarehouseDialog is still
// opening", "UIMessageChoose is behind UIMessageShowDialog"); empty while it
// takes input.
[[nodiscard]] std::string WhyNoInput(const layer::AniView& view);

// The request comparison of expect-sent: every field path the expectation's
// text wrote ("a.b.c"; a repeated or map field compares whole) is compared,
// values at their defaults included; a nested record written counts as
// "present". Empty when all agree, else the differences; the values of secret
// fields are never quoted.
[[nodiscard]] std::string CompareWritten(const google::protobuf::Message& expected,
                                         const google::protobuf::Message& actual,
                                         const std::vector<std::string>& paths);

}  // namespace runner
