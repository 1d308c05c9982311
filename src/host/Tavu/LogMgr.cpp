/*
 * Passes log entries at or above a threshold to the registered sinks, in the order they were
 * added.
 */
#include "host/Tavu/LogMgr.h"

#include <algorithm>

namespace Tavu {

// Built on first use, so static initialisers elsewhere can add sinks.
std::vector<LogMgr::Entry>& LogMgr::sinks() {
    static std::vector<Entry> list;
    return list;
}

int LogMgr::AddSink(Sink sink) {
    int id = next_id_++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

// An unknown id removes nothing.
void LogMgr::RemoveSink(int id) {
    auto& list = sinks();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
}

void LogMgr::ClearSinks() { sinks().clear(); }

std::string_view LogMgr::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void LogMgr::Write(LogLevel level, std::string_view text) {
    if (level < threshold_) return;
    // A sink may add or remove sinks; walk a snapshot.
    auto snapshot = sinks();
    // A sink removed during this walk still gets the current entry; one added gets only later
    // ones.
    for (auto& e : snapshot) e.sink(level, text);
}

}  // namespace Tavu
