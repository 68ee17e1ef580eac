#pragma once
#include <string>

#include "app/game_settings.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/task.h"

namespace game {

// The start-up object kept for the whole run. Its settings are process-wide, so the REST and
// real-time clients read them whether or not the object exists yet.
class GameController : public engine::Component {
public:
    // IS_DEV, USE_PROD_API, apiVersion and the server addresses of the run.
    static GameSettings& Settings() { return GameSettings::Current(); }

    // ---- Error reports and service checks ----

    // Puts HandleLog on the engine log (once; a second call changes nothing) and takes it off
    // again. The subscription also ends with this component, so the log never calls a
    // destroyed controller.
    void SubscribeToLog();
    void UnsubscribeFromLog();
    bool IsSubscribedToLog() const { return logSubscription_.Active(); }

    // The log listener: reports entries of type Error or Exception, unless the entry is
    // marked not reportable (the failure lines of a report's own request).
    void HandleLog(const engine::LogEntry& entry);
    // Posts a report with the played character's id; not awaited.
    void SendErrorToServer(std::string error, std::string stackTrace);
    // For states game code reports without failing: a plain log line, then the report.
    static void HandleErrorLogToServer(std::string error, std::string stackTrace);

    // Opens the ban pane when the server says the signed-in account is banned; a reply
    // without data changes nothing. Callers do not await it.
    engine::Task<> CheckForBan();
    // A HEAD request to the probe address with a 5 s limit: false on no answer or an error
    // status (400 and above), true otherwise. Never logs an error.
    engine::Task<bool> HasInternetConnection();
    // The probe under the global loader.
    engine::Task<bool> CheckInternetConnectionBeforeAction();

private:
    class LogSubscription {
    public:
        LogSubscription() = default;
        LogSubscription(const LogSubscription&) = delete;
        LogSubscription& operator=(const LogSubscription&) = delete;
        ~LogSubscription() { Reset(); }

        bool Active() const { return id_ != 0; }
        void Set(int id) {
            Reset();
            id_ = id;
        }
        void Reset();

    private:
        int id_ = 0;
    };

    static void PostErrorReport(std::string error, std::string stackTrace);

    LogSubscription logSubscription_;
};

}  // namespace game
