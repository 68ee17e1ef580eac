/*
 * Connects the room to the life map: each arriving "zl_message" is routed by its type to the
 * executor, and losing the room takes a player who is on the map back to the main interface.
 * Sending is in the header, where a message sent without a connection joins the room first.
 */
#include "social/zanth_life_room_handler.h"

#include "engine/core/engine.h"
#include "model/notification_type.h"
#include "model/player_feedback.h"
#include "ui/game_controller.h"

namespace game {

void ZanthLifeRoomHandler::InitMessageHandlers() {
    Handle<ZanthLifeMessage>("zl_message", [this](ZanthLifeMessage message) { Dispatch(message); });
}

void ZanthLifeRoomHandler::Dispatch(const ZanthLifeMessage& message) {
    switch (message.type) {
        case ZanthLifeMessageType::Join: _messageExecutor.ExecPlayerJoin(message); break;
        case ZanthLifeMessageType::Move: _messageExecutor.ExecMove(message); break;
        case ZanthLifeMessageType::GetPlayers: _messageExecutor.ExecGetPlayers(message); break;
        case ZanthLifeMessageType::Leave: _messageExecutor.ExecPlayerLeave(message); break;
        default: break;
    }
}

void ZanthLifeRoomHandler::OnRoomLost() {
    const auto* engine = engine::Engine::Current();
    if (!engine || engine->ActiveSceneName() != GameController::ZanthLifeSceneName) return;
    // The toast does not depend on the controller: without one no scene is loaded, but the player
    // is still told.
    if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::MainInterfaceSceneName);
    player_feedback::Toast("Disconnected from MMO server.", NotificationType::Normal);
}

}  // namespace game
