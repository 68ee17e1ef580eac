/*
 * Chooses and triggers at most one action per call for the player's character: a heal when HP is
 * low, otherwise an attack spell or rune when the nearest enemy is within range.
 * MakeAndCallDecision is the entry point; it sorts the given controls into healing and attacking
 * ones, draws one at random and hands it to UseItem or CastSpell. Battle managers and the spell
 * database are looked up through their singletons when needed, and a missing one is treated as "no
 * target" or "no spell".
 */
#include "battle/idle_battle_ai_decision_strategy_manager.h"

#include "battle/attack_control.h"
#include "battle/auto_battle_manager.h"
#include "battle/battle_character.h"
#include "battle/battle_random.h"
#include "battle/battle_state.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/log.h"
#include "model/spell_database.h"

#include <string>

namespace game {

namespace {

constexpr float HalfChance = 0.5f;

// Yields null when any link of the chain is missing, so callers must check the result.
CharacterBaseController* PlayerHub() {
    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    return autoBattle ? autoBattle->playerCharacterBaseController.get() : nullptr;
}

// Every pick and every 50 % draw is taken in the order the decision reaches it.
AttackControl* RandomOf(RandomSource& random, const std::vector<AttackControl*>& controls) {
    // An empty list uses up no draw. Otherwise the size is passed as the upper bound, which relies
    // on Range excluding it: three controls give indexes 0 to 2.
    if (controls.empty()) return nullptr;
    return controls[static_cast<size_t>(random.Range(0, static_cast<int>(controls.size())))];
}

bool HalfDraw(RandomSource& random) { return random.Value() < HalfChance; }

std::string SlotSpellName(const AttackControl* control) {
    const auto& name = control->currentBattleBarItem.spellName;
    return name ? *name : std::string();
}

// A rune is judged by the spell it casts, found through the item's runeSpellName. If the item or
// spell cannot be found the answer is false, which places the control among the attack runes.
bool IsHealingRune(const AttackControl* control) {
    const SpellDatabase* spells = SpellDatabase::Instance();
    const GameItem* item = control->currentGameItem.get();
    auto spell = spells && item ? spells->GetBySpellName(item->runeSpellName) : nullptr;
    return spell && spell->runeType == "healing";
}

// Spells are looked up by the slot's name and judged by their group, whereas runes are judged by
// runeType.
bool IsHealingSpell(const AttackControl* control) {
    const SpellDatabase* spells = SpellDatabase::Instance();
    auto spell = spells ? spells->GetByName(SlotSpellName(control)) : nullptr;
    return spell && spell->group == "healing";
}

// Keeps the input order and drops null controls, so the predicates may dereference what they get.
template <class Keep>
std::vector<AttackControl*> Filter(const std::vector<AttackControl*>& controls, Keep keep) {
    std::vector<AttackControl*> out;
    for (AttackControl* control : controls)
        if (control && keep(control)) out.push_back(control);
    return out;
}

}  // namespace

bool IdleBattleAiDecisionStrategyManager::ShouldHeal() const {
    // The comparison is strict: with a threshold of 40, a character at 39 percent heals and one at
    // exactly 40 does not.
    return playerBattleState && playerBattleState->GetCurrentHpPercentage() < GetHealThreshold();
}

float IdleBattleAiDecisionStrategyManager::GetHealThreshold() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    // No idle manager, or a healAt outside 1 to 4, gives 40, the same as setting 2.
    switch (idle ? idle->healAt : 0) {
        case 1: return 20;
        case 2: return 40;
        case 3: return 60;
        case 4: return 80;
        default: return 40;
    }
}

bool IdleBattleAiDecisionStrategyManager::ShouldAttackBySpellOrRune() { return GetEnemyInRange() != nullptr; }

BattleCharacter* IdleBattleAiDecisionStrategyManager::GetEnemyInRange() {
    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    BattleCharacter* nearest = autoBattle ? autoBattle->GetNearestTargetToPlayer() : nullptr;
    CharacterBaseController* player = PlayerHub();
    CharacterAttackController* attack = player ? player->characterAttackController.get() : nullptr;
    // Only the nearest target is tested; if it is out of range the result is null and no other
    // enemy is tried.
    if (!nearest || !attack || !attack->IsValidDistanceToAttack(nearest->transform().position(), 0)) return nullptr;
    return nearest;
}

std::vector<AttackControl*> IdleBattleAiDecisionStrategyManager::GetHealingSpellRunes(
    const std::vector<AttackControl*>& runes) {
    return Filter(runes, IsHealingRune);
}

std::vector<AttackControl*> IdleBattleAiDecisionStrategyManager::GetAttackSpellRunes(
    const std::vector<AttackControl*>& runes) {
    return Filter(runes, [](const AttackControl* c) { return !IsHealingRune(c); });
}

std::vector<AttackControl*> IdleBattleAiDecisionStrategyManager::GetHealingPotionsControls(
    const std::vector<AttackControl*>& potions) {
    return Filter(potions, [](const AttackControl* c) { return c->currentGameItem && c->currentGameItem->IsHpPotion(); });
}

std::vector<AttackControl*> IdleBattleAiDecisionStrategyManager::GetHealingSpellControls(
    const std::vector<AttackControl*>& spells) {
    return Filter(spells, IsHealingSpell);
}

std::vector<AttackControl*> IdleBattleAiDecisionStrategyManager::GetAttackSpellControls(
    const std::vector<AttackControl*>& spells) {
    // The exact complement of GetHealingSpellControls, so each non-null control lands in one of
    // the two lists. A spell missing from the database counts as an attack here, and CastSpell
    // then logs it and does nothing.
    return Filter(spells, [](const AttackControl* c) { return !IsHealingSpell(c); });
}

void IdleBattleAiDecisionStrategyManager::UseItem(AttackControl* control) {
    // Null is accepted because RandomOf returns it for an empty list.
    if (control) control->HandleInBattleAction();
}

void IdleBattleAiDecisionStrategyManager::CastSpell(AttackControl* control) {
    if (!control) return;
    const std::string name = SlotSpellName(control);
    const SpellDatabase* spells = SpellDatabase::Instance();
    auto spell = spells ? spells->GetByName(name) : nullptr;
    if (!spell) {
        engine::Log::Info("IdleBattleAiDecisionStrategyManager.CastSpell.gameSpell null " + name);
        return;
    }
    // Mana decides only whether the character turns to its target first; the control's action
    // below is called either way.
    if (playerBattleState && playerBattleState->currentMana >= spell->mana) {
        BattleCharacter* target = playerBattleState->currentTarget.get();
        CharacterBaseController* player = PlayerHub();
        CharacterAnimator* animator = player ? player->characterAnimator.get() : nullptr;
        if (target && animator) animator->RotateToTarget(&target->transform());
    }
    control->HandleInBattleAction();
}

void IdleBattleAiDecisionStrategyManager::MakeAndCallDecision(const std::vector<AttackControl*>& potions,
                                                              const std::vector<AttackControl*>& spells,
                                                              const std::vector<AttackControl*>& runes) {
    // A source set in `random` replaces the shared gameplay one, and all draws of this decision
    // come from it.
    RandomSource& draws = random ? *random : BattleRandom::Gameplay();
    std::vector<AttackControl*> healingPotions = GetHealingPotionsControls(potions);
    std::vector<AttackControl*> healingSpells = GetHealingSpellControls(spells);
    std::vector<AttackControl*> healingRunes = GetHealingSpellRunes(runes);
    bool anyHeal = !healingPotions.empty() || !healingSpells.empty() || !healingRunes.empty();
    // Low HP with nothing to heal with falls through to the attack part instead of ending the
    // decision.
    if (ShouldHeal() && anyHeal) {
        if (!healingPotions.empty()) {
            bool otherHeals = !healingSpells.empty() || !healingRunes.empty();
            // The draw is made only when another kind of heal competes, so potions alone are used
            // without it. With all three kinds present a potion has a 50 percent chance, a rune 25
            // and a spell 25.
            if (!otherHeals || HalfDraw(draws)) {
                UseItem(RandomOf(draws, healingPotions));
                return;
            }
        }
        if (!healingSpells.empty()) {
            if (!healingRunes.empty() && HalfDraw(draws)) {
                UseItem(RandomOf(draws, healingRunes));
            } else {
                CastSpell(RandomOf(draws, healingSpells));
            }
        } else if (!healingRunes.empty()) {
            UseItem(RandomOf(draws, healingRunes));
        }
        // A heal ends the decision, so no attack follows in the same call.
        return;
    }
    // Range is checked only after healing has been ruled out; a heal therefore needs no enemy
    // nearby.
    if (!ShouldAttackBySpellOrRune()) {
        engine::Log::Info("IdleBattleAiDecisionStrategyManager.No action needed.");
        return;
    }
    std::vector<AttackControl*> attackSpells = GetAttackSpellControls(spells);
    std::vector<AttackControl*> attackRunes = GetAttackSpellRunes(runes);
    if (!attackSpells.empty()) {
        // With both kinds at hand the draw splits them evenly, whatever the number of controls in
        // each: one rune beside four spells is still picked half the time. With a single kind the
        // draw is skipped, and with neither the call ends without an action.
        if (!attackRunes.empty() && HalfDraw(draws)) {
            UseItem(RandomOf(draws, attackRunes));
        } else {
            CastSpell(RandomOf(draws, attackSpells));
        }
    } else if (!attackRunes.empty()) {
        UseItem(RandomOf(draws, attackRunes));
    }
}

}  // namespace game
