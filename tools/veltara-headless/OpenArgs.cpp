/*
 * Keeps one table of argument readers, keyed by dialog name, which registration fills and lookup
 * and listing read; the script callbacks beside it only write an info record.
 */
#include "OpenArgs.h"

#include <map>

#include "host/Tavu/LogMgr.h"

namespace runner {

namespace {
// Filled from static initialisers, so it must exist before the first of them.
std::map<std::string, OpenArgsEntry>& Registry() {
    static std::map<std::string, OpenArgsEntry> registry;
    return registry;
}
}  // namespace

bool RegisterOpenArgs(OpenArgsEntry entry) {
    if (entry.dialog.empty() || !entry.read) return false;
    // The key is a copy, because the entry moved in on the next line must keep its own dialog
    // name.
    auto name = entry.dialog;
    // An existing entry is left as it was, so the first reader registered stays.
    return Registry().emplace(std::move(name), std::move(entry)).second;
}

const OpenArgsEntry* FindOpenArgs(const std::string& dialog) {
    auto it = Registry().find(dialog);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<const OpenArgsEntry*> OpenArgsEntries() {
    std::vector<const OpenArgsEntry*> out;
    // Map nodes do not move, so these pointers outlast later registrations.
    for (const auto& [name, entry] : Registry()) out.push_back(&entry);
    return out;
}

std::function<void()> ScriptCallback(std::string name) {
    return [name = std::move(name)] { Tavu::LogMgr::LgInfo("runner: callback " + name + " ran"); };
}

void WriteCallbackRecord(const std::string& name, const std::string& value) {
    Tavu::LogMgr::LgInfo("runner: callback " + name + " ran with " + value);
}

}  // namespace runner
