#pragma once
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "net/api_client.h"
#include "net/last_location_players_dto.h"
#include "net/last_location_players_entity.h"
#include "net/pvp_battle_result_dto.h"

namespace game {

// Players to attack on a world location, and the results of those attacks.
class PvpRepository {
public:
    template <class T>
    using Reply = engine::Task<ApiClient::ApiResponse<T>>;
    // A payload nobody reads.
    using None = engine::json::Json;

    Reply<LastLocationPlayersEntity> GetPlayersOnLastLocation(LastLocationPlayersDto dto);
    Reply<None> SetBattleResult(PvpBattleResultDto dto);

private:
    ApiClient apiClient;
};

}  // namespace game
