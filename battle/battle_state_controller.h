#pragma once
#include "battle/battle_character.h"
#include "battle/battle_state.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/monster_data.h"
#include "model/weapon_type.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct Encounter;

// The combatants' states: the player at turn index 1, the enemy side from 2 in registration
// order, which is also the turn order.
class BattleStateController : public engine::Component {
public:
    std::shared_ptr<BattleState> playerBattleState;
    // Monsters, summons, companions, PvP characters and party members; the index of a state is
    // the index its character is spawned under, so a late model still binds to its own state.
    std::vector<std::shared_ptr<BattleState>> enemiesBattleStates;
    int totalPlayerBattleHits = 0;
    int totalPlayerManaSpent = 0;
    int totalPlayerShieldHits = 0;
    engine::Ref<BattleCharacter> playerBattleCharacter;
    // The enemy-side characters whose models are bound, in binding order.
    std::vector<engine::Ref<BattleCharacter>> enemiesBattleCharacters;

    void CreatePlayerState();
    // The played character's state; also used outside battle.
    static std::shared_ptr<BattleState> CreatePlayerBattleState();
    void CreateEnemiesBattleStates(const Encounter& encounter);
    void RegisterEnemyBattleState(const MonsterData& monsterData, int turnIndex, bool isSummon,
                                  int summonOwnerTurnIndex, const std::string& multiplayerId);
    // An enemy-side state from monster data; also used outside battle.
    static std::shared_ptr<BattleState> CreateEnemyBattleState(const MonsterData& monsterData, int turnIndex,
                                                               bool isSummon, int summonOwnerTurnIndex,
                                                               const std::string& multiplayerId);
    // One charge of the worn skill ring of that weapon type; its last charge marks it used up.
    // Nothing is posted: the result saves the bag.
    void ConsumeSkillItemCharges(WeaponType weaponType);
};

}  // namespace game
