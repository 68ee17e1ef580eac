#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

struct LogEntry {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
    // False for entries that must not be reported to the server again (a failed report).
    bool reportable = true;
};

// The engine log. Subscribers receive every entry on the thread that logs it (always the main
// thread: the game starts no thread). The game's plain console output (`Log::Print`) is kept
// apart from the log. Both go to standard error: standard output is the terminal frontend's.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message) { Write({message, {}, LogType::Log, true}); }
    static void Warning(const std::string& message) { Write({message, {}, LogType::Warning, true}); }
    static void Error(const std::string& message, bool reportable = true) {
        Write({message, {}, LogType::Error, reportable});
    }
    static void Exception(const std::string& message, const std::string& stackTrace = {}) {
        Write({message, stackTrace, LogType::Exception, true});
    }
    static void Write(LogEntry entry);

    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Echo of entries at or above this type to stderr (the terminal frontend keeps its stdout).
    static void SetEchoLevel(LogType minimum, bool enabled);

    // The console (standard error), not part of the log.
    static void Print(const std::string& line);
};

const char* ToString(LogType type);

}  // namespace engine
