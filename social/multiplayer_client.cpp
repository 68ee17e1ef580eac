#include "social/multiplayer_client.h"

#include "engine/core/log.h"
#include "net/game_settings.h"

#include <exception>

namespace game {

// Handlers exist from the start so that a copy that never becomes the instance, or a caller
// before the first wake, finds handlers without a client: their joins fail and nothing is sent.
MultiplayerClient::MultiplayerClient()
    : partyRoomHandler_(std::make_unique<game::PartyRoomHandler>()),
      chatRoomHandler_(std::make_unique<game::ChatRoomHandler>()),
      zanthLifeRoomHandler_(std::make_unique<game::ZanthLifeRoomHandler>()),
      dungeonRoomHandler_(std::make_unique<game::DungeonRoomHandler>()) {}

MultiplayerClient::~MultiplayerClient() = default;

void MultiplayerClient::SetChatRoomHandler(std::unique_ptr<game::ChatRoomHandler> handler) {
    if (!handler) return;
    handler->Initialize(client, clientBuildError);
    chatRoomHandler_ = std::move(handler);
    chatHandlerInstalled_ = true;
}

void MultiplayerClient::OnAwake() {
    if (!ClaimInstance(this)) return;
    builtHandlers_ = true;
    RunConnect();
}

void MultiplayerClient::RunConnect() {
    Connect();
    partyRoomHandler_ = std::make_unique<game::PartyRoomHandler>();
    partyRoomHandler_->Initialize(client);
    // One put in place before the start is kept.
    if (!chatHandlerInstalled_) chatRoomHandler_ = std::make_unique<game::ChatRoomHandler>();
    chatRoomHandler_->Initialize(client, clientBuildError);
    zanthLifeRoomHandler_ = std::make_unique<game::ZanthLifeRoomHandler>();
    zanthLifeRoomHandler_->Initialize(client, clientBuildError);
    dungeonRoomHandler_ = std::make_unique<game::DungeonRoomHandler>();
    dungeonRoomHandler_->Initialize(client, clientBuildError);
}

void MultiplayerClient::Connect() {
    const GameSettings& settings = GameSettings::Current();
    const std::string& endpoint = settings.USE_PROD_API ? settings.prodRoomsEndpoint : settings.devRoomsEndpoint;
    try {
        client = std::make_shared<engine::RoomClient>(endpoint);
        clientBuildError.clear();
    } catch (const std::exception& e) {
        client.reset();
        clientBuildError = e.what();
        engine::Log::Error("WS failed");
        engine::Log::Error(clientBuildError);
    }
}

void MultiplayerClient::OnDestroy() {
    // The rooms are not left, and may outlive their handlers: none of them may call back into one.
    if (!builtHandlers_) return;
    partyRoomHandler_->DetachListeners();
    chatRoomHandler_->DetachListeners();
    zanthLifeRoomHandler_->DetachListeners();
    dungeonRoomHandler_->DetachListeners();
}

}  // namespace game
