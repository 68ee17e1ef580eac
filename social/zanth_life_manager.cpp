/*
 * Brings up the life-map scene in order: interface, instance, grid, own avatar, accessible cells,
 * and last the request for the other players. Later steps build on earlier ones, while a missing
 * reference skips just its own step.
 */
#include "social/zanth_life_manager.h"

#include "battle/character_base_controller.h"
#include "battle/grid_manager.h"
#include "net/character_entity.h"
#include "social/multiplayer_client.h"
#include "social/zanth_life_message.h"
#include "social/zanth_life_spawner_manager.h"

namespace game {

void ZanthLifeManager::OnStart() {
    if (auto* shown = ui.get()) shown->SetActive(true);
    // Claimed before the room is asked, because incoming messages are dropped while no instance
    // exists.
    ClaimInstance(this);
    if (GridManager* grid = gridManager.get()) grid->GenerateGrid();
    if (ZanthLifeSpawnerManager* spawner = spawnerManager.get())
        spawner->SpawnPlayer(CharacterEntity::FromPlayerCharacter(), true);
    // Reads the position of the own figure, so it has to follow the spawn.
    FreeMoving();
    GetZlPlayers();
}

void ZanthLifeManager::FreeMoving() {
    GridManager* grid = gridManager.get();
    ZanthLifeSpawnerManager* spawner = spawnerManager.get();
    CharacterBaseController* own = spawner ? spawner->playerCharacter.get() : nullptr;
    if (!grid || !own) return;
    grid->ShowAccessibleCells(own->transform().position(), FreeMovingDistance);
}

void ZanthLifeManager::GetZlPlayers() {
    auto* multiplayer = MultiplayerClient::Instance();
    if (!multiplayer) return;
    ZanthLifeMessage message;
    message.type = ZanthLifeMessageType::GetPlayers;
    message.objectValue = nullptr;
    multiplayer->ZanthLifeRoomHandler().SendMessage(std::move(message));
}

}  // namespace game
