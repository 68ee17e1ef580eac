#pragma once
#include <optional>
#include <vector>

#include "engine/core/task.h"
#include "engine/json/json.h"
#include "model/guild.h"
#include "net/active_guild_war_time.h"
#include "net/api_client.h"
#include "net/assign_to_guild_entity.h"
#include "net/character_entity.h"
#include "net/create_guild_war_result_dto.h"
#include "net/guild_details_entity.h"
#include "net/guild_opponents_dto.h"
#include "net/guild_war_points.h"
#include "net/last_guild_war_paginated_response.h"

namespace game {

// Guilds, guild wars and the guild castle. Guilds travel in paths by member name; pages
// count from 1.
class GuildRepository {
public:
    template <class T>
    using Reply = engine::Task<ApiClient::ApiResponse<T>>;
    // A payload nobody reads.
    using None = engine::json::Json;

    // Asks the server to put the played character into a guild; the reply names the guild.
    Reply<AssignToGuildEntity> AssignToGuild();

    Reply<GuildDetailsEntity> GuildDetails(Guild guild, int page);
    Reply<std::vector<CharacterEntity>> GuildOpponents(GuildOpponentsDto dto);
    Reply<None> CreateGuildWarResult(CreateGuildWarResultDto dto);
    Reply<LastGuildWarPaginatedResponse> GetLastGuildWars(Guild guild, int page);
    Reply<ActiveGuildWarTime> ActiveGwTime();
    Reply<GuildWarPoints> GetWarPoints();

    // Up to `maxCount` characters of `guildToSearch` whose experience lies in a band around the
    // played character's level (allies or opponents, as the caller chooses the guild). None,
    // not an empty list, when the reply has no data.
    engine::Task<std::optional<std::vector<CharacterEntity>>> GetGuildAllyOrEnemyPlayers(Guild guildToSearch,
                                                                                         int maxCount);
    // The same search with the whole reply, for callers that show why it failed.
    Reply<std::vector<CharacterEntity>> GuildAllyOrEnemyPlayers(Guild guildToSearch, int maxCount);

private:
    ApiClient apiClient;
};

}  // namespace game
