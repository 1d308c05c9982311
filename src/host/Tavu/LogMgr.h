// The host's log sinks, one per level. Each record arrives as one text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavu {

enum class LogLevel { Debug, Info, Warning, Error };

class LogMgr {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void LgDebug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void LgInfo(std::string_view text) { Write(LogLevel::Info, text); }
    static void LgWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LgError(std::string_view text) { Write(LogLevel::Error, text); }

    // Sinks receive every record; an id lets the owner remove its sink again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void ClearSinks();
    // Levels below the threshold are dropped before any sink sees them.
    static void SetThreshold(LogLevel level) { threshold_ = level; }
    [[nodiscard]] static LogLevel Threshold() { return threshold_; }
    [[nodiscard]] static bool Enabled(LogLevel level) { return level >= threshold_ && !sinks().empty(); }

    static std::string_view LevelName(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view text);
    struct Entry {
        int id;
        Sink sink;
    };
    static std::vector<Entry>& sinks();
    static inline LogLevel threshold_ = LogLevel::Debug;
    static inline int next_id_ = 1;
};

}  // namespace Tavu
