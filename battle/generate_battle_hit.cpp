/*
 * Works out the numbers and flags of one hit from the battle states of both sides and returns them
 * in a BattleHit. A weapon hit passes through a chain of steps: immunity, healing defence, damage
 * range and draw, armour, dodge, shield, item reductions, Guard and wards, then the halving
 * between players; an early return leaves the later steps undrawn. Spell hits take a shorter path
 * of their own that shares the immunity test and the halving, and static hits use no dice.
 * Statuses are looked up live through Holds, so equal states can give different hits once a status
 * has run out.
 */
#include "battle/generate_battle_hit.h"

#include "battle/battle_state.h"
#include "battle/battle_status_manager.h"
#include "battle/damage_reduction.h"
#include "engine/core/numbers.h"
#include "model/game_item.h"
#include "model/player_item.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

// Outside a battle nobody holds a status.
bool Holds(BattleStatusType type, const BattleState& state) {
    BattleStatusManager* manager = BattleStatusManager::OfRunningBattle();
    return manager && manager->ContainsStatus(type, state.battleCharacter.get());
}

// Immunity is for monsters alone. Elements are compared as exact strings, so a difference in case
// or spelling lets the damage through.
bool IsImmuneTo(const BattleState& state, const std::string& element) {
    return state.isMonster && !state.immunities.empty() &&
           std::find(state.immunities.begin(), state.immunities.end(), element) != state.immunities.end();
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The damage and defence bounds here
// all round through it, so they stay consistent.
int Nearest(float value) { return engine::RoundHalfEven(static_cast<double>(value)); }

// Player-side hits on another player's side are halved: PvP and party fights last longer.
bool IsHalvedBetweenPlayers(const BattleState& instigator, const BattleState& receiver) {
    // The two lists differ on purpose of use: isPlayer counts for the instigator alone. A
    // monster's hit, or one on a receiver with just isPlayer set, keeps its full value.
    bool fromPlayerSide =
        instigator.isPlayer || instigator.isMultiplayerPlayer || instigator.isAlly || instigator.isPvpEnemy;
    bool onPlayerSide = receiver.isMultiplayerPlayer || receiver.isPvpEnemy || receiver.isAlly;
    return fromPlayerSide && onPlayerSide;
}

// The reductions work on the hit in place and in list order, so each sees what the one before it
// left over. Other receivers return before the list is asked for.
void ApplyPlayerDamageReductions(BattleHit& hit, const BattleState& receiver) {
    if (!receiver.isPlayer && !receiver.isMultiplayerPlayer) return;
    for (const DamageReduction& reduction : receiver.GetPlayerDamageReductions()) reduction.ApplyDamageReduction(hit);
}

}  // namespace

BattleHit GenerateBattleHit::GetBattleHit(const BattleState& instigator, const BattleState& receiver,
                                          DamageFactor damageFactor, const MonsterDefense* monsterDefense,
                                          const MonsterAttack* monsterAttack, bool isFromIdleBattleTimer,
                                          RandomSource& random) {
    BattleHit hit;
    hit.isHit = true;
    int skill = instigator.attackingSkill;
    int weaponDmg = instigator.weaponDmg;
    std::string element = instigator.weaponElement;
    std::shared_ptr<PlayerItem> weapon = instigator.GetWeapon();
    std::shared_ptr<const GameItem> item = weapon ? weapon->gameItem() : nullptr;
    std::shared_ptr<const GameItem> receiverShield = receiver.shieldItem ? receiver.shieldItem->gameItem() : nullptr;

    // The raised skill feeds the weapon formula alone; wands and monsters with their own attack
    // range do not read it.
    if (!isFromIdleBattleTimer && Holds(BattleStatusType::WeaponSurge, instigator)) skill += 10;

    // From here item stands for the ammunition, which then decides whether the hit counts as
    // magic. Without ammunition it is null and the hit falls through to the plain weapon formula;
    // the element still comes from the weapon.
    if (item && item->IsAmmoRequiredToAttack()) {
        std::shared_ptr<PlayerItem> ammo = instigator.GetAmmoItem();
        item = ammo ? ammo->gameItem() : nullptr;
    }

    if (instigator.isMonster) element = monsterAttack ? monsterAttack->type : std::string();
    hit.element = element;

    // This comes before the first draw, so a hit on an immune receiver leaves the random sequence
    // where it was.
    if (IsImmuneTo(receiver, element)) {
        hit.isHit = false;
        hit.isImmunity = true;
        return hit;
    }

    // A heal leaves here with its value straight from the defence's range; armour, shield and
    // halving must not shrink it.
    if (monsterDefense && monsterDefense->name == "healing") {
        hit.isHit = true;
        hit.isHeal = true;
        hit.value = random.Range(monsterDefense->min, monsterDefense->max);
        return hit;
    }

    // A non-null item implies a weapon, since it was looked up through one, so the wand branch can
    // use weapon without a check.
    bool isWand = item && item->IsMagicWeapon();
    float min = 0;
    float max = 0;
    if (isWand) {
        int wandMin = weapon->GetMinDmg();
        int wandMax = weapon->GetMaxDmg();
        hit.shootEffect = item->shootType;
        if (!isFromIdleBattleTimer && Holds(BattleStatusType::ArcaneFocus, instigator)) {
            wandMin += 10;
            wandMax += 10;
        }
        min = static_cast<float>(wandMin);
        max = static_cast<float>(wandMax);
    } else if (instigator.isMonster && instigator.maxAtk > 0) {
        min = instigator.minAtk;
        max = instigator.maxAtk;
    } else {
        // With skill 50, weapon damage 40 and a factor of 1 the top is 50 * 0.06 * 40 = 120, and
        // the bottom is 15 % of the rounded top, 18.
        float top =
            ((static_cast<float>(skill) * 0.06f) * static_cast<float>(weaponDmg)) * GetDamageFactorValue(damageFactor);
        int topDamage = Nearest(top);
        max = static_cast<float>(topDamage);
        min = static_cast<float>(Nearest(static_cast<float>(topDamage) * 0.15f));
    }

    // The draw is made on floats; a plain cast of a value beyond the int range would be undefined,
    // hence the saturating one.
    int drawn = engine::SaturatingCast<int>(random.Range(min, max));

    // This one flag decides armour, dodge and shield together. A monster hit with no attack given
    // counts as ranged and skips them too.
    bool skipsArmor = isWand || (instigator.isMonster && (!monsterAttack || monsterAttack->type != "melee"));
    hit.value = skipsArmor ? drawn : drawn - GetDefenceReduction(receiver.armor, random);

    // Just a negative rest ends here. A rest of exactly 0 goes on, and may still become a dodge or
    // a shield block before the last step calls it an armour block.
    if (hit.value < 0) {
        hit.isHit = false;
        hit.value = 0;
        hit.blockType = BattleHitBlockType::Armor;
        return hit;
    }

    if (!skipsArmor) {
        if (!isFromIdleBattleTimer) {
            int dodge = receiver.GetDodge();
            // Dodge is a percentage: 15 avoids the hit on a roll below 0.15. With a dodge below 1
            // no number is drawn, which matters for replaying a seed.
            if (dodge >= 1 && random.Value() < static_cast<float>(dodge) / 100.0f) {
                hit.isHit = false;
                hit.value = 0;
                hit.blockType = BattleHitBlockType::Dodge;
                return hit;
            }
        }
        // A shield takes part in about 70 % of the hits. The roll stands last so that it is drawn
        // just for receivers that have a shield and are not monsters.
        if (receiverShield && !receiver.isMonster && random.Value() < 0.7f) {
            int shielding = receiver.shieldingSkill;
            if (!isFromIdleBattleTimer && Holds(BattleStatusType::IronWill, receiver)) shielding += 10;
            // The value may drop below 0 here and is left so: the sign later tells a shield block
            // from an armour block.
            hit.value -= GetDefenceReduction(receiver.defense + shielding, random);
        }
    }

    ApplyPlayerDamageReductions(hit, receiver);

    // Whole-number halving: a fire hit of 9 becomes 4 under Guard and 2 under Flame Ward. A hit of
    // 1 falls to 0 under Guard and then ends as an armour block.
    if (!isFromIdleBattleTimer && hit.value >= 1) {
        if (Holds(BattleStatusType::Guard, receiver)) hit.value /= 2;
        ApplyStatusResistances(hit, receiver);
    }

    // Starting at 2 keeps the halving from wiping out a hit: 3 becomes 1, and 1 stays 1.
    if (hit.value >= 2) {
        if (IsHalvedBetweenPlayers(instigator, receiver)) hit.value /= 2;
    } else if (hit.value == 0) {
        hit.isHit = false;
        hit.blockType = BattleHitBlockType::Armor;
    } else if (hit.value < 0) {
        hit.isHit = false;
        hit.value = 0;
        hit.blockType = BattleHitBlockType::Shield;
    }
    return hit;
}

BattleHit GenerateBattleHit::GetBattleMagicHit(const BattleState& instigator, const BattleState* receiver,
                                               const BattleSpell& battleSpell, RandomSource& random) {
    BattleHit hit;
    hit.isHit = false;
    hit.value = 0;
    hit.isHeal = battleSpell.isHeal;
    hit.element = battleSpell.element;

    if (receiver && !battleSpell.element.empty() && IsImmuneTo(*receiver, battleSpell.element)) {
        hit.isImmunity = true;
        hit.isMagic = true;
        hit.shootEffect = battleSpell.shootEffect;
        return hit;
    }

    // A spell without a positive upper multiplier deals nothing and is returned with isHit false.
    if (battleSpell.maxMultiplier > 0) {
        hit.isHit = true;
        hit.isMagic = true;
        hit.shootEffect = battleSpell.shootEffect;
        if (instigator.isMonster) {
            // For a monster the multipliers are the damage bounds themselves; level and magic
            // level play no part.
            hit.value = random.Range(Nearest(battleSpell.minMultiplier), Nearest(battleSpell.maxMultiplier));
        } else {
            auto [min, max] = GetMinMaxMagicDamage(battleSpell, instigator.magicLevel, instigator.level, &instigator);
            // A weak caster, whose lower bound is under 5, draws from a fixed low range instead.
            // The + 1 makes max itself reachable, since the integer draw leaves out its upper
            // bound.
            hit.value = min < 5 ? random.Range(4, 8) : random.Range(min, max + 1);
        }
    }

    if (hit.value >= 2 && receiver && IsHalvedBetweenPlayers(instigator, *receiver)) hit.value /= 2;
    return hit;
}

std::pair<int, int> GenerateBattleHit::GetMinMaxMagicDamage(const BattleSpell& battleSpell, int magicLevel,
                                                            int characterLevel, const BattleState* instigator) {
    int base = characterLevel;
    if (!battleSpell.levelFormula) {
        int focusedMagicLevel = magicLevel;
        if (instigator && Holds(BattleStatusType::ArcaneFocus, *instigator)) focusedMagicLevel += 6;
        base = BaseSpellFormula(characterLevel, focusedMagicLevel);
    }
    float scale = static_cast<float>(base);
    return {Nearest(battleSpell.minMultiplier * scale), Nearest(battleSpell.maxMultiplier * scale)};
}

// The bounds lie near half of the defence and near all of it: 40 gives 19 and 38 - 1 = 37. Armour
// and shield share this formula, the shield with defense and shielding skill added up.
int GenerateBattleHit::GetDefenceReduction(int defenceValue, RandomSource& random) {
    float defence = static_cast<float>(defenceValue);
    int min = Nearest(defence * 0.475f);
    int max = Nearest(defence * 0.95f) - 1;
    return random.Range(min, max);
}

void GenerateBattleHit::ApplyStatusResistances(BattleHit& battleHit, const BattleState& receiver) {
    if (battleHit.value < 2) return;
    if (battleHit.element == "fire" && Holds(BattleStatusType::FlameWard, receiver)) battleHit.value /= 2;
    if (battleHit.element == "energy" && Holds(BattleStatusType::StormWard, receiver)) battleHit.value /= 2;
}

BattleHit GenerateBattleHit::CreateSimpleStaticBattleHit(int staticHit, const std::string& element,
                                                         const BattleState& instigator, const BattleState& receiver) {
    (void)instigator;
    BattleHit hit;
    hit.value = staticHit;
    hit.isHit = staticHit > 0;
    hit.element = element;

    // The value keeps the full amount on an immunity, so a caller has to look at isHit before
    // using it.
    if (IsImmuneTo(receiver, element)) {
        hit.isHit = false;
        hit.isImmunity = true;
        return hit;
    }

    ApplyPlayerDamageReductions(hit, receiver);
    // An absorb above 100 % in the content must not turn a tick into healing past the maximum.
    hit.value = std::max(hit.value, 0);
    return hit;
}

}  // namespace game
