/*
 * Turns the outcome of a guild war battle into points and reports it twice, as a result record to
 * the server and as a message to the global chat. The mode and the fighters come from the
 * manager's current encounter, so HandleGuildWarResult has to run while that is still set. The
 * mode gives the roll, the player's level scales it, and both reports carry the same number.
 */
#include "social/guild_war_service.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/encounter_manager.h"
#include "engine/core/numbers.h"
#include "engine/json/enum_names.h"
#include "model/player_character.h"
#include "net/guild_repository.h"
#include "social/chat_guild_war_message_data.h"
#include "social/multiplayer_client.h"
#include "social/room_payload.h"

namespace game {
namespace {

// Half open, as RandomSource::Range takes it: {10, 16} rolls 10 to 15.
struct RollRange {
    int min;
    int maxExclusive;
};

// Indexed by the mode's value, 1 to 7.
constexpr RollRange kWinRolls[] = {{10, 16}, {15, 21}, {20, 31}, {25, 36}, {8, 13}, {10, 16}, {12, 19}};

std::string Fighter(const CharacterEntity& entity) {
    return fmt::format("{0} [Lv. {1}]", entity.characterName, PlayerCharacter::_GetCurrentLevel(entity.exp));
}

}  // namespace

int GuildWarService::RollPoints(bool isWin, GuildWarType type, RandomSource& random) {
    if (!isWin) return random.Range(1, 3);
    const int value = static_cast<int>(type);
    // Keeps the table index in bounds: None is 0 and would read the entry before the first.
    if (value < 1 || value > 7) return 0;
    const RollRange range = kWinRolls[value - 1];
    return random.Range(range.min, range.maxExclusive);
}

int GuildWarService::WarPoints(int level, int roll) {
    // The factor reaches its limit of 2 at level 20. Level 10 gives 1.5, so a roll of 15 becomes
    // 22.5, which rounds to the even 22.
    const float factor = std::clamp(1.0f + 0.05f * static_cast<float>(level), 1.0f, 2.0f);
    const float product = factor * static_cast<float>(roll);
    return engine::RoundHalfEven(static_cast<double>(product));
}

void GuildWarService::HandleGuildWarResult(bool isWin, RandomSource& random) {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    if (!own) return;
    auto* manager = EncounterManager::Instance();
    // Works on a copy. Without a current encounter a default one takes its place, and the result
    // is still reported.
    const Encounter encounter = manager && manager->currentEncounter ? *manager->currentEncounter : Encounter{};

    const int level = own->GetCurrentLevel();
    const int points = WarPoints(level, RollPoints(isWin, encounter.guildWarType, random));

    std::vector<std::string> allies;
    for (const auto& ally : encounter.pvpAllies)
        if (ally) allies.push_back(Fighter(*ally));
    std::vector<std::string> enemies;
    for (const auto& enemy : encounter.pvpEnemies)
        if (enemy) enemies.push_back(Fighter(*enemy));
    // Monsters follow the players in the same list, by name alone, without the level text that
    // Fighter adds.
    for (const auto& monster : encounter.monsters) enemies.push_back(monster ? monster->name : std::string());

    CreateGuildWarResultDto result;
    result.guild = engine::json::EnumName(own->guild);
    // Positive after a loss too; isWin is what tells the outcomes apart.
    result.warPoints = points;
    result.instigatorId = own->characterId;
    result.allies = std::move(allies);
    result.enemies = std::move(enemies);
    result.isWin = isWin;
    // Reported without waiting: a failed post is not retried.
    engine::Detach(GuildRepository().CreateGuildWarResult(std::move(result)));

    ChatMessage line;
    line.from = own->characterName;
    line.to = std::nullopt;
    line.type = ChatMessageType::Global;
    line.subType = ChatMessageSubType::GuildWar;
    line.guildId = own->guild;
    ChatGuildWarMessageData data;
    data.isWin = isWin;
    data.targetGuildId = own->guild == Guild::Flameborn ? Guild::Frostveil : Guild::Flameborn;
    data.warPoints = points;
    line.data = ToRoomPayload(data);
    // Without a client the chat line is dropped, but the server report above has already been
    // started.
    if (auto* client = MultiplayerClient::Instance()) client->ChatRoomHandler().SendMessage(std::move(line));
}

}  // namespace game
