#pragma once
#include "model/monster_data.h"
#include "social/domain_multiplayer_monster.h"
#include "social/guild_war_type.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct CharacterEntity;
struct ExpeditionQuestStage;
struct ExpeditionQuestTemplate;

// The battle to fight: built by whoever starts it, kept by the encounter manager for the fight.
struct Encounter {
    // The expedition quest this fight is a stage of; none for other fights.
    std::shared_ptr<const ExpeditionQuestTemplate> expeditionQuestTemplate;
    std::shared_ptr<const ExpeditionQuestStage> expeditionQuestStage;
    // Soul points the encounter popup takes before the fight.
    int soulPointsCost = 0;
    // The enemies of a single-player fight, in spawn order.
    std::vector<std::shared_ptr<const MonsterData>> monsters;
    // The enemies of a party battle as the room server lists them.
    std::vector<DomainMultiplayerMonster> multiplayerMonsters;
    std::string gridBackground = "cave";
    bool isMultiplayerBattle = false;
    bool isWorldDungeonBattle = false;
    bool isGuildWar = false;
    // An attack on another player's camp, or a fight against another guild's player.
    bool isWorldPvpBattle = false;
    // Only carries the idle-life map's grid background; never fought.
    bool isZanthLife = false;
    GuildWarType guildWarType = GuildWarType::None;
    std::vector<std::shared_ptr<const CharacterEntity>> pvpEnemies;
    std::vector<std::shared_ptr<const CharacterEntity>> pvpAllies;
    // The other members of the party in a party battle.
    std::vector<std::shared_ptr<const CharacterEntity>> multiplayerPlayers;

    // Pick-up props appear on the grid only outside party, guild-war, PvP and idle-life battles.
    bool CanGenerateActivePropsOnBattlefield() const {
        return !isMultiplayerBattle && !isGuildWar && !isWorldPvpBattle && !isZanthLife;
    }
};

}  // namespace game
