#pragma once
#include "engine/core/log.h"

#include <string>
#include <vector>

namespace game::testing {

// Collects the engine log entries written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::Subscribe([this](const engine::LogEntry& entry) { entries.push_back(entry); });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& entry : entries) out.push_back(entry.message);
        return out;
    }

    std::vector<engine::LogEntry> entries;

private:
    int id_ = 0;
};

}  // namespace game::testing
