#include "net/guild_repository.h"

#include "model/player_character.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

namespace {

struct AssignToGuildBody {
    std::string characterId;
};
BOOST_DESCRIBE_STRUCT(AssignToGuildBody, (), (characterId))

}  // namespace

engine::Task<ApiClient::ApiResponse<AssignToGuildEntity>> GuildRepository::AssignToGuild() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    return apiClient.PostAsync<AssignToGuildEntity>("guild/assign-to-guild",
                                                    AssignToGuildBody{c ? c->characterId : std::string()});
}

}  // namespace game
