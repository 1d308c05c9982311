// Captures every log record written while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/LogMgr.h"

namespace layer {

// Registers a sink with the log manager for as long as the object lives, so records holds what was
// logged in between, in order of arrival, until Clear empties it. The sink holds this object's
// address, which is why copying is deleted. Lookups go by level and by the message with its call
// tag cut off.
struct LogCapture {
    struct Record {
        Tavu::LogLevel level;
        std::string text;
        // The message: everything before the call tag.
        [[nodiscard]] std::string Message() const { return text.substr(0, text.find("\n <filePath>")); }
    };

    LogCapture() {
        id_ = Tavu::LogMgr::AddSink([this](Tavu::LogLevel l, std::string_view t) { records.push_back({l, std::string(t)}); });
    }
    ~LogCapture() { Tavu::LogMgr::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Messages of one level, in order.
    [[nodiscard]] std::vector<std::string> Messages(Tavu::LogLevel level) const {
        std::vector<std::string> out;
        for (auto& r : records)
            if (r.level == level) out.push_back(r.Message());
        return out;
    }
    // The whole message must be equal; a prefix or a part of it does not match.
    [[nodiscard]] bool Has(Tavu::LogLevel level, std::string_view message) const {
        for (auto& r : records)
            if (r.level == level && r.Message() == message) return true;
        return false;
    }
    void Clear() { records.clear(); }

    std::vector<Record> records;

private:
    int id_ = 0;
};

}  // namespace layer
