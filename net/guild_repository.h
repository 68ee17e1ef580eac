#pragma once
#include "engine/core/task.h"
#include "net/api_client.h"
#include "net/assign_to_guild_entity.h"

namespace game {

// Server calls about guilds. Callers make a new repository per call.
class GuildRepository {
public:
    // Asks the server to put the current character into a guild; the reply names the guild.
    engine::Task<ApiClient::ApiResponse<AssignToGuildEntity>> AssignToGuild();

private:
    ApiClient apiClient;
};

}  // namespace game
