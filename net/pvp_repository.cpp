/*
 * Posts the two PvP requests, the search for players on a location and the result of an attack,
 * each with its DTO as the body.
 */
#include "net/pvp_repository.h"

namespace game {

PvpRepository::Reply<LastLocationPlayersEntity> PvpRepository::GetPlayersOnLastLocation(
    LastLocationPlayersDto dto) {
    return apiClient.PostAsync<LastLocationPlayersEntity>("character/last-location-players", dto);
}

PvpRepository::Reply<PvpRepository::None> PvpRepository::SetBattleResult(PvpBattleResultDto dto) {
    return apiClient.PostAsync<None>("pvp/set-battle-result", dto);
}

}  // namespace game
