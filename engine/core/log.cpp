#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool echo = true;
    LogType echoMinimum = LogType::Warning;
    int depth = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

int Severity(LogType t) {
    switch (t) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        case LogType::Assert: return 2;
        case LogType::Error: return 3;
        case LogType::Exception: return 4;
    }
    return 0;
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogEntry entry) {
    auto& s = State();
    if (s.echo && Severity(entry.type) >= Severity(s.echoMinimum)) {
        std::fprintf(stderr, "[%s] %s\n", ToString(entry.type), entry.message.c_str());
    }
    // A listener that logs must not recurse without bound (a reporter whose own failure logs).
    if (s.depth > 4) return;
    ++s.depth;
    // Copy: listeners may subscribe or unsubscribe while being called.
    std::vector<std::pair<int, Listener>> snapshot(s.listeners.begin(), s.listeners.end());
    for (auto& [id, fn] : snapshot) {
        if (s.listeners.count(id) == 0) continue;
        try {
            fn(entry);
        } catch (...) {
            // A failing listener must not take the logger down with it.
        }
    }
    --s.depth;
}

int Log::Subscribe(Listener listener) {
    auto& s = State();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::Unsubscribe(int id) { State().listeners.erase(id); }

void Log::SetEchoLevel(LogType minimum, bool enabled) {
    State().echoMinimum = minimum;
    State().echo = enabled;
}

void Log::Print(const std::string& line) {
    // Standard output is the terminal frontend's screen, which scripts and tests read line by
    // line: the game's own console output must not land between its lines.
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace engine
