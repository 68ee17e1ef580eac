#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::testing {

// Records every log entry while it lives, for tests that check what was (not) logged.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::Subscribe([this](const LogEntry& e) { entries.push_back(e); });
    }
    ~LogCapture() { Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<LogEntry> Of(LogType type) const {
        std::vector<LogEntry> out;
        for (const auto& e : entries)
            if (e.type == type) out.push_back(e);
        return out;
    }
    int Count(LogType type) const { return static_cast<int>(Of(type).size()); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.message);
        return out;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : Of(LogType::Error)) out.push_back(e.message);
        return out;
    }
    // An entry whose message is exactly `message`.
    bool Has(const std::string& message) const {
        for (const auto& e : entries)
            if (e.message == message) return true;
        return false;
    }
    // An entry whose message or stack trace contains `text`.
    bool AnyContains(const std::string& text) const {
        for (const auto& e : entries)
            if (e.message.find(text) != std::string::npos || e.stackTrace.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;

private:
    int id_ = 0;
};

}  // namespace engine::testing
