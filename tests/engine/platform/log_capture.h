#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

// Collects the log entries written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { entries_.push_back(e); });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& e : entries_) n += e.type == type ? 1 : 0;
        return n;
    }
    bool AnyContains(const std::string& text) const {
        for (const auto& e : entries_) {
            if (e.message.find(text) != std::string::npos || e.stackTrace.find(text) != std::string::npos) return true;
        }
        return false;
    }
    const std::vector<engine::LogEntry>& Entries() const { return entries_; }

private:
    int id_ = 0;
    std::vector<engine::LogEntry> entries_;
};
