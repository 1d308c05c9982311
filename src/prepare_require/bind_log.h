// The four log functions. Each joins its arguments with single blanks, tags the
// record with the calling file and line and a short call stack, and hands it to
// the host sink of its level. Logging never throws.
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "host/Tavu/LogMgr.h"
#include "prepare_require/Value.h"

namespace layer {

// One call that a stack trace can name. Entry functions, lifecycle callbacks
// and listener deliveries open a frame for as long as they run.
class CallFrame {
public:
    explicit CallFrame(std::source_location loc = std::source_location::current());
    ~CallFrame();
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    // Innermost first.
    [[nodiscard]] static std::vector<std::source_location> Current();
};

// The first log argument carries the call site, so that the record names the
// caller and not this header.
struct LogFirst {
    template <typename T>
    LogFirst(const T& v, std::source_location l = std::source_location::current()) : value(v), loc(l) {}
    Value value;
    std::source_location loc;
};

namespace logdetail {
void Write(Tavu::LogLevel level, const std::source_location& loc, const Values& args);
bool Wanted(Tavu::LogLevel level);
}  // namespace logdetail

// The text of a record without sending it (tests and dumps use it).
std::string BuildLogRecord(const Values& args, const std::source_location& loc);
// The frame lines: "\n <file>F</file>: L", the call site first, then outward.
std::string FrameLines(const std::source_location& loc, int limit = 6);

#define LAYER_LOG_FUNCTION(Name, Level)                                                      \
    inline void Name(std::source_location loc = std::source_location::current()) {           \
        if (logdetail::Wanted(Level)) logdetail::Write(Level, loc, {});                      \
    }                                                                                        \
    template <typename... Rest>                                                              \
    void Name(LogFirst first, const Rest&... rest) {                                         \
        if (logdetail::Wanted(Level)) logdetail::Write(Level, first.loc, {first.value, Value(rest)...}); \
    }

LAYER_LOG_FUNCTION(Log, Tavu::LogLevel::Debug)
LAYER_LOG_FUNCTION(LogInfo, Tavu::LogLevel::Info)
LAYER_LOG_FUNCTION(LogWarning, Tavu::LogLevel::Warning)
LAYER_LOG_FUNCTION(LogError, Tavu::LogLevel::Error)

#undef LAYER_LOG_FUNCTION

// Logs with an explicit call site (the debug dump tags its caller this way).
void LogAt(Tavu::LogLevel level, const std::source_location& loc, const Values& args);

}  // namespace layer
