#pragma once
#include "battle/battle_character.h"
#include "engine/core/object.h"
#include "model/monster_data.h"
#include "model/rarity_bonus.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct AiPlayer;
struct CharacterEntity;
struct DamageReduction;
struct GameItem;
class PlayerItem;

// The numbers one combatant fights with for one battle; a new state is all zeros and empties.
class BattleState {
public:
    // Place in the turn order: 1 the player, 2, 3, ... the enemies in list order.
    int turnBattleCharacterIndex = 0;
    // Identity across the party room; empty outside party battles.
    std::string multiplayerId;
    int level = 0;
    int magicLevel = 0;
    int currentHp = 0;
    int currentMana = 0;
    int maxHp = 0;
    int maxMana = 0;
    int armor = 0;
    int defense = 0;
    int weaponDmg = 0;
    std::shared_ptr<PlayerItem> weaponItem;
    std::shared_ptr<PlayerItem> shieldItem;
    std::shared_ptr<PlayerItem> amuletItem;
    std::shared_ptr<PlayerItem> ammoItem;
    std::shared_ptr<PlayerItem> ringItem;
    std::shared_ptr<PlayerItem> armorItem;
    std::shared_ptr<PlayerItem> legsItem;
    std::shared_ptr<PlayerItem> helmetItem;
    std::shared_ptr<PlayerItem> bootsItem;
    std::shared_ptr<const GameItem> socketGameItem;
    std::string weaponElement;
    int shieldingSkill = 0;
    int attackingSkill = 0;
    float minAtk = 0;
    float maxAtk = 0;
    bool isMonster = false;
    bool isPlayer = false;
    bool isSummon = false;
    int summonOwnerTurnIndex = 0;
    bool isFakeMonster = false;
    // Fights on the player's side (AI companion, party player).
    bool isAlly = false;
    bool isMultiplayerPlayer = false;
    bool isPvpEnemy = false;
    int attackInterval = 0;
    std::string name;
    std::string multiplayerName;
    std::vector<MonsterAttack> monsterAttacks;
    std::vector<MonsterDefense> monsterDefenses;
    std::vector<MonsterSummon> monsterSummons;
    float monsterPowerScore = 0;
    int monsterExp = 0;
    std::vector<MonsterLoot> monsterLoot;
    engine::Ref<BattleCharacter> currentTarget;
    // Set once at death, never cleared.
    bool isDead = false;
    // Words the combatant ignores (hit elements, status words).
    std::vector<std::string> immunities;
    // Preferred attack distance; 2 or more makes a monster step back after attacking.
    int targetRange = 0;
    std::shared_ptr<const AiPlayer> aiPlayer;
    std::string raceIcon;
    std::shared_ptr<const CharacterEntity> multiplayerCharacterEntity;
    engine::Ref<BattleCharacter> battleCharacter;

    // currentHp / maxHp * 100.
    float GetCurrentHpPercentage() const;
    // The weapon (ammunition) when it is equipped, has a template and a quantity above 0.
    std::shared_ptr<PlayerItem> GetWeapon() const;
    std::shared_ptr<PlayerItem> GetAmmoItem() const;
    // Dodge chance in percent: the Dodge status on this character, plus the gear's for the player.
    int GetDodge() const;
    // Amulet, ring and shield with absorbs, then the weapon with any absorb above 0.
    std::vector<DamageReduction> GetPlayerDamageReductions() const;
    // The rarity effects of the worn items; ammunition takes no part.
    RarityBonus GetTotalRarityBonus() const;
    // A summon never summons.
    bool IsAbleToSummon() const;
    // The living summons of this combatant among the battle's enemy-side states.
    int GetActiveSummon(const std::vector<std::shared_ptr<BattleState>>& enemiesBattleStates) const;
    std::vector<engine::Ref<BattleCharacter>> GetActiveSummonList(
        const std::vector<std::shared_ptr<BattleState>>& enemiesBattleStates) const;
    // A monster of the enemy side: neither an ally nor another player's copy.
    bool IsPureMonster() const;
    // The name shown over the combatant: a companion's display name, a party player's
    // character name, else the state's own name.
    std::string GetDisplayName() const;
};

}  // namespace game
