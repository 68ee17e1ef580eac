/*
 * Fetches the players last seen on a location and has the map screen draw their camps. The request
 * is asynchronous, so the character and the screen are looked up again once the reply is in, and a
 * stale reply is dropped.
 */
#include "world/pvp_world_manager.h"

#include "model/player_character.h"
#include "net/pvp_repository.h"
#include "ui/ui_controller.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/map_stage_points_controller.h"

namespace game {

void PvpWorldManager::TryToGetPvpPlayersOnLocation(int locationIndex) { engine::Detach(FetchAndRender(locationIndex)); }

engine::Task<> PvpWorldManager::FetchAndRender(int locationIndex) {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    if (own == nullptr) co_return;
    LastLocationPlayersDto dto;
    dto.instigatorId = own->characterId;
    dto.maxCount = MaxCount;
    dto.locationIndex = locationIndex;
    PvpRepository repository;
    auto reply = co_await repository.GetPlayersOnLastLocation(dto);
    // Anything may have changed while the request was under way: the character, the screen shown.
    if (!reply.success || !reply.data || !reply.data->players || reply.data->players->empty()) co_return;
    own = PlayerCharacter::Instance();
    // A reply for location 3 that arrives after the character moved to location 4 ends here;
    // drawing it would put camps on the wrong map.
    if (own == nullptr || own->lastLocation != reply.data->locationIndex) co_return;
    // Read only now, so that the camps go to the screen current at this moment and not to the one
    // shown when the request began.
    auto* screen = UiController::currentExpeditionSwipeWorldController.get();
    auto* points = screen ? screen->mapStagePointsController.get() : nullptr;
    if (points == nullptr) co_return;
    points->RenderPlayerPvpCamps(*reply.data->players);
}

}  // namespace game
