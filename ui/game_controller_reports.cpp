// Error reports and service checks of the start-up controller.
#include "engine/http/http_client.h"
#include "model/player_character.h"
#include "net/account_repository.h"
#include "net/log_quote.h"
#include "net/system_repository.h"
#include "ui/game_controller.h"
#include "ui/notifications_controller.h"

#include <utility>

namespace game {
namespace {

std::string PlayedCharacterId() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->characterId : std::string();
}

}  // namespace

void GameController::LogSubscription::Reset() {
    if (id_ != 0) engine::Log::Unsubscribe(std::exchange(id_, 0));
}

void GameController::SubscribeToLog() {
    if (logSubscription_.Active()) return;
    logSubscription_.Set(engine::Log::Subscribe([this](const engine::LogEntry& entry) { HandleLog(entry); }));
}

void GameController::UnsubscribeFromLog() { logSubscription_.Reset(); }

void GameController::HandleLog(const engine::LogEntry& entry) {
    if (!entry.reportable) return;
    if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) return;
    SendErrorToServer(entry.message, entry.stackTrace);
}

void GameController::SendErrorToServer(std::string error, std::string stackTrace) {
    PostErrorReport(std::move(error), std::move(stackTrace));
}

void GameController::HandleErrorLogToServer(std::string error, std::string stackTrace) {
    // A plain entry, so the log listener does not report it a second time.
    engine::Log::Info(RedactPasswords("HandleErrorLogToServer: " + error + " : " + stackTrace));
    PostErrorReport(std::move(error), std::move(stackTrace));
}

void GameController::PostErrorReport(std::string error, std::string stackTrace) {
    // Reports leave the device: whatever a logged body carried as a password stays here.
    HandleErrorDto dto{RedactPasswords(error), RedactPasswords(stackTrace), PlayedCharacterId()};
    // Not awaited: the task runs to its end on its own.
    engine::Detach(SystemRepository().HandleError(std::move(dto)));
}

engine::Task<> GameController::CheckForBan() {
    auto reply = co_await AccountRepository().HasBan();
    if (!reply.data || !reply.data->hasBan) co_return;
    accountBanned = true;
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowBanPane();
}

engine::Task<bool> GameController::HasInternetConnection() {
    engine::HttpResponse reply =
        co_await engine::HttpClient::Shared().SendAsync(engine::HttpRequest::HeadProbe(Settings().InternetProbeUrl()));
    co_return reply.completed&& reply.status < 400;
}

engine::Task<bool> GameController::CheckInternetConnectionBeforeAction() {
    auto* notifications = NotificationsController::Instance();
    if (notifications) notifications->ShowGlobalLoader();
    bool connected = co_await HasInternetConnection();
    // Looked up again: the controller seen before the wait may be gone by now.
    if (auto* now = NotificationsController::Instance()) now->HideGlobalLoader();
    co_return connected;
}

}  // namespace game
