/*
 * Turns guild requests into REST calls: paths and bodies are put together here, and ApiClient
 * sends them and types the replies. The opponent search has two entry points sharing one body
 * builder; one keeps the whole reply, the other only its data. Both take the asking character from
 * PlayerCharacter::Instance() at the moment of the call.
 */
#include "net/guild_repository.h"

#include <string>
#include <utility>

#include "model/base_formulas.h"
#include "model/player_character.h"

namespace game {
namespace {

struct AssignToGuildBody {
    std::string characterId;
};
// Lists the member by name for generic code; a field added to the struct must be added here too.
BOOST_DESCRIBE_STRUCT(AssignToGuildBody, (), (characterId))

std::string OwnCharacterId() {
    // With no character loaded the id is empty text, so it is still present in the body rather
    // than null.
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->characterId : std::string();
}

// Guild::Flameborn and page 2 with "guild/guild-wars/" give "guild/guild-wars/Flameborn/2".
std::string GuildPath(const char* prefix, Guild guild, int page) {
    return std::string(prefix) + ApiClient::EncodePathSegment(engine::json::EnumName(guild)) + "/" +
           std::to_string(page);
}

// The band around `level`: from the experience of level 5 below level 16, of five levels
// below from 16 on, up to that of ten levels above.
GuildOpponentsDto OpponentsSearch(Guild guildToSearch, int maxCount, int level) {
    BaseFormulas formulas;
    GuildOpponentsDto dto;
    dto.instigatorId = OwnCharacterId();
    dto.enemyGuild = engine::json::EnumName(guildToSearch);
    // Level 15 searches from level 5 to 25, level 16 from 11 to 26. The fixed floor keeps low
    // levels from asking for a zero or negative level.
    dto.lowExp = formulas.ExpToNextLevel(level >= 16 ? level - 5 : 5);
    dto.highExp = formulas.ExpToNextLevel(level + 10);
    dto.maxCount = maxCount;
    return dto;
}

// A free coroutine, so the task does not depend on the repository it was asked through. `dto` is
// taken by value to live in the coroutine frame, and the temporary repository lasts until the
// awaited reply is in. Whatever else the reply says, such as why it failed, is dropped.
engine::Task<std::optional<std::vector<CharacterEntity>>> FetchGuildPlayers(GuildOpponentsDto dto) {
    auto reply = co_await GuildRepository().GuildOpponents(std::move(dto));
    co_return std::move(reply.data);
}

}  // namespace

GuildRepository::Reply<AssignToGuildEntity> GuildRepository::AssignToGuild() {
    return apiClient.PostAsync<AssignToGuildEntity>("guild/assign-to-guild", AssignToGuildBody{OwnCharacterId()});
}

GuildRepository::Reply<GuildDetailsEntity> GuildRepository::GuildDetails(Guild guild, int page) {
    return apiClient.GetAsync<GuildDetailsEntity>(GuildPath("guild/guild-details/", guild, page));
}

GuildRepository::Reply<std::vector<CharacterEntity>> GuildRepository::GuildOpponents(GuildOpponentsDto dto) {
    return apiClient.PostAsync<std::vector<CharacterEntity>>("guild/guild-opponents", dto);
}

GuildRepository::Reply<GuildRepository::None> GuildRepository::CreateGuildWarResult(CreateGuildWarResultDto dto) {
    return apiClient.PostAsync<None>("guild/guild-war-result", dto);
}

GuildRepository::Reply<LastGuildWarPaginatedResponse> GuildRepository::GetLastGuildWars(Guild guild, int page) {
    return apiClient.GetAsync<LastGuildWarPaginatedResponse>(GuildPath("guild/guild-wars/", guild, page));
}

GuildRepository::Reply<ActiveGuildWarTime> GuildRepository::ActiveGwTime() {
    return apiClient.GetAsync<ActiveGuildWarTime>("guild/active-gw");
}

GuildRepository::Reply<GuildWarPoints> GuildRepository::GetWarPoints() {
    return apiClient.GetAsync<GuildWarPoints>("guild/war-points");
}

engine::Task<std::optional<std::vector<CharacterEntity>>> GuildRepository::GetGuildAllyOrEnemyPlayers(
    Guild guildToSearch, int maxCount) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a character the level is the one computed from 0, so the search still goes out, with
    // an empty instigator id.
    int level = character ? character->GetCurrentLevel() : PlayerCharacter::_GetCurrentLevel(0);
    // Built now, before anything waits, like every other body.
    return FetchGuildPlayers(OpponentsSearch(guildToSearch, maxCount, level));
}

// Not a coroutine: level and body are fixed before the task is returned, so later changes to the
// character do not affect the search.
GuildRepository::Reply<std::vector<CharacterEntity>> GuildRepository::GuildAllyOrEnemyPlayers(Guild guildToSearch,
                                                                                         int maxCount) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    int level = character ? character->GetCurrentLevel() : PlayerCharacter::_GetCurrentLevel(0);
    return GuildOpponents(OpponentsSearch(guildToSearch, maxCount, level));
}

}  // namespace game
