#pragma once
#include "battle/battle_hit.h"
#include "battle/battle_random.h"
#include "battle/battle_spell.h"
#include "battle/damage_factor.h"
#include "model/monster_data.h"
#include "model/random_source.h"

#include <string>
#include <utility>

namespace game {

class BattleState;

// The formulas that turn two combatants into one hit. They change nothing but the charges of a
// player receiver's absorbing items; the battle events apply the hit. Every draw comes from the
// given source in a fixed order, each only when its step is reached, so a seed replays the hits.
class GenerateBattleHit {
public:
    // A weapon, wand or monster attack, or a monster's healing defence. `isFromIdleBattleTimer`
    // turns off every status lookup and the dodge roll.
    static BattleHit GetBattleHit(const BattleState& instigator, const BattleState& receiver, DamageFactor damageFactor,
                                  const MonsterDefense* monsterDefense, const MonsterAttack* monsterAttack,
                                  bool isFromIdleBattleTimer, RandomSource& random = BattleRandom::Gameplay());
    // One spell or rune hit; `receiver` may be none.
    static BattleHit GetBattleMagicHit(const BattleState& instigator, const BattleState* receiver,
                                       const BattleSpell& battleSpell, RandomSource& random = BattleRandom::Gameplay());
    // (min, max) of a spell for a caster.
    static std::pair<int, int> GetMinMaxMagicDamage(const BattleSpell& battleSpell, int magicLevel, int characterLevel,
                                                    const BattleState* instigator);
    static int BaseSpellFormula(int level, int skillLevel) { return 2 * (level + skillLevel); }
    // How much armour or a shield takes off a hit.
    static int GetDefenceReduction(int defenceValue, RandomSource& random = BattleRandom::Gameplay());
    // Flame Ward halves fire, Storm Ward energy; hits below 2 stay.
    static void ApplyStatusResistances(BattleHit& battleHit, const BattleState& receiver);
    // A fixed amount (status ticks, soulshard and chain-damage hits): no armour, dodge, shield or
    // halving, only immunity and a player receiver's absorbs.
    static BattleHit CreateSimpleStaticBattleHit(int staticHit, const std::string& element,
                                                 const BattleState& instigator, const BattleState& receiver);
};

}  // namespace game
