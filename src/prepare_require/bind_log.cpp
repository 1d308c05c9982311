/*
 * Builds log records and passes them to the host sink of their level. Live call frames sit on a
 * shared stack that each frame object pushes to and pops from, and a record lists the call site
 * followed by the innermost of those frames.
 */
#include "prepare_require/bind_log.h"

#include "util/tavu/string_builder.h"

namespace layer {

namespace {
// One unlocked stack serves the whole process, so frames must be opened and closed on one thread.
std::vector<std::source_location>& frames() {
    static std::vector<std::source_location> stack;
    return stack;
}
}  // namespace

CallFrame::CallFrame(std::source_location loc) { frames().push_back(loc); }
// Removes whatever is on top, not its own entry by identity, so frames must end in the reverse
// order of their creation, as scoped locals do.
CallFrame::~CallFrame() { frames().pop_back(); }

std::vector<std::source_location> CallFrame::Current() {
    auto& f = frames();
    return {f.rbegin(), f.rend()};
}

std::string FrameLines(const std::source_location& loc, int limit) {
    StringBuilder sb;
    auto line = [&](const std::source_location& l) {
        sb.write("\n <file>", l.file_name(), "</file>: ", static_cast<std::int64_t>(l.line()));
    };
    line(loc);
    // The call site already counts, so a limit of 6 shows it and at most five outer frames.
    int n = 1;
    for (const auto& outer : CallFrame::Current()) {
        if (n >= limit) break;
        line(outer);
        ++n;
    }
    return sb.toString();
}

std::string BuildLogRecord(const Values& args, const std::source_location& loc) {
    StringBuilder sb;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Absent arguments leave no text: "hp", absent, 34 gives "hp 34".
        if (args[i].IsAbsent()) continue;
        if (i > 0) sb.write(" ");
        sb.write(args[i].ToText());
    }
    sb.write("\n <filePath>", loc.file_name(), "</filePath><line>", static_cast<std::int64_t>(loc.line()),
             "</line>");
    sb.write("\nstack:\n");
    sb.write(FrameLines(loc));
    return sb.toString();
}

namespace logdetail {

bool Wanted(Tavu::LogLevel level) { return Tavu::LogMgr::Enabled(level); }

// Doesn't test the level itself; callers ask Wanted first, which spares building the text for a
// disabled level.
void Write(Tavu::LogLevel level, const std::source_location& loc, const Values& args) {
    try {
        // Built inside the try because joining the text allocates and may throw.
        std::string text = BuildLogRecord(args, loc);
        switch (level) {
            case Tavu::LogLevel::Debug: Tavu::LogMgr::LgDebug(text); break;
            case Tavu::LogLevel::Info: Tavu::LogMgr::LgInfo(text); break;
            case Tavu::LogLevel::Warning: Tavu::LogMgr::LgWarning(text); break;
            case Tavu::LogLevel::Error: Tavu::LogMgr::LgError(text); break;
        }
    } catch (...) {
        // Logging never raises.
    }
}

}  // namespace logdetail

void LogAt(Tavu::LogLevel level, const std::source_location& loc, const Values& args) {
    if (logdetail::Wanted(level)) logdetail::Write(level, loc, args);
}

}  // namespace layer
