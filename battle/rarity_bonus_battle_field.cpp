/*
 * Applies an attacker's summed rarity bonus to a landed hit, in a fixed order: critical, life
 * steal, chain. The order matters because the critical step rewrites the hit's value, life steal
 * then takes its share of the new value, and the chain hits read it later through the shared
 * pointer. Life steal is dealt at once as a healing hit on the attacker. The chain picks its
 * targets immediately but deals each hit from its own delayed coroutine.
 */
#include "battle/rarity_bonus_battle_field.h"

#include "battle/battle_character.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/generate_battle_hit.h"
#include "battle/main_battle_manager.h"
#include "engine/core/numbers.h"
#include "model/percent_roulette.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The list is returned by value, so callers loop over a snapshot; without a controller it is empty
// and the loops do nothing.
std::vector<std::shared_ptr<BattleState>> EnemyStates() {
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    return states ? states->enemiesBattleStates : std::vector<std::shared_ptr<BattleState>>();
}

bool Fightable(const BattleState& state) { return !state.isDead && !state.isAlly; }

}  // namespace

void RarityBonusBattleField::ExecuteInBattleField(const std::shared_ptr<BattleHit>& hit, BattleCharacter* instigator,
                                                  BattleCharacter* target) {
    // Heals and misses get no bonus, and an attacker without a battle state has none to read.
    if (!hit || hit->isHeal || !hit->isHit || !instigator || !instigator->battleState) return;
    RarityBonus bonus = instigator->battleState->GetTotalRarityBonus();
    if (bonus.critChance > 0) ExecCriticalHit(*hit, bonus);
    if (bonus.lifeStealPercent > 0) ExecLifeSteal(*hit, instigator, bonus);
    if (bonus.chainDamageChance > 0) ExecChainDamage(hit, instigator, target, bonus);
}

void RarityBonusBattleField::ExecCriticalHit(BattleHit& hit, const RarityBonus& bonus) {
    if (!PercentRoulette::Exec(static_cast<float>(bonus.critChance), BattleRandom::Gameplay())) return;
    // Doubling happens in place, so a hit of 15 is 30 for everything that reads it afterwards.
    hit.value = engine::RoundHalfEven(static_cast<float>(hit.value) * 2.0f);
    hit.isCrit = true;
}

void RarityBonusBattleField::ExecLifeSteal(const BattleHit& hit, BattleCharacter* instigator,
                                           const RarityBonus& bonus) {
    float share = static_cast<float>(bonus.lifeStealPercent) / 100.0f * static_cast<float>(hit.value);
    // The share is rounded down, and less than one point heals nothing: 5% of 30 is 1.5 and heals
    // 1, while 5% of 15 is 0.75 and is dropped.
    int heal = static_cast<int>(std::floor(share));
    if (heal < 1 || !instigator) return;
    BattleHit healing;
    healing.value = heal;
    healing.isHit = true;
    healing.isHeal = true;
    if (BattleEventsManager* events = instigator->battleEventsManager.get())
        events->DealDamageToTarget(instigator, healing, false, false);
}

void RarityBonusBattleField::ExecChainDamage(const std::shared_ptr<BattleHit>& hit, BattleCharacter* instigator,
                                             BattleCharacter* target, const RarityBonus& bonus) {
    // One roll decides the whole chain; the single targets are not rolled for.
    if (!PercentRoulette::Exec(static_cast<float>(bonus.chainDamageChance), BattleRandom::Gameplay())) return;
    std::vector<BattleCharacter*> affected;
    // The state only limits the number of searches; the enemy added is whichever the search
    // returns. Distances are measured from the original target each time, so the list runs from
    // nearest to farthest. A null target or nobody left in range ends the loop.
    for (const auto& state : EnemyStates()) {
        if (!state || !Fightable(*state) || state->battleCharacter.get() == instigator) continue;
        BattleCharacter* next = GetNearestTargetToTarget(target, affected);
        if (!next) break;
        affected.push_back(next);
    }
    MainBattleManager* battle = MainBattleManager::Instance();
    if (!battle) return;
    // The coroutine runs later, so it holds references and checks both characters and their states
    // again before using them.
    engine::Ref<BattleCharacter> from(instigator);
    for (size_t k = 1; k <= affected.size(); ++k) {
        engine::Ref<BattleCharacter> to(affected[k - 1]);
        // The k-th nearest enemy takes 0.8 to the power k of the hit: a value of 100 gives 80, 64
        // and 51 after 0.1, 0.2 and 0.3 seconds.
        float factor = std::pow(0.8f, static_cast<float>(k));
        battle->CallCoroutine(
            [hit, from, to, factor] {
                BattleCharacter* a = from.get();
                BattleCharacter* b = to.get();
                if (!a || !b || !a->battleState || !b->battleState) return;
                int damage = engine::RoundHalfEven(factor * static_cast<float>(hit->value));
                BattleHit chained = GenerateBattleHit::CreateSimpleStaticBattleHit(damage, hit->element,
                                                                                   *a->battleState, *b->battleState);
                // A chained hit that misses is still passed on, but without the mark.
                if (chained.isHit) chained.isKaPow = true;
                if (BattleEventsManager* events = a->battleEventsManager.get())
                    events->DealDamageToTarget(b, chained, false, false);
            },
            ChainStepSeconds * static_cast<float>(k));
    }
}

BattleCharacter* RarityBonusBattleField::GetNearestTargetToTarget(
    BattleCharacter* mainTarget, const std::vector<BattleCharacter*>& alreadyAffected) {
    if (!mainTarget) return nullptr;
    engine::Vector3 from = mainTarget->transform().position();
    BattleCharacter* best = nullptr;
    float bestDistance = 0;
    for (const auto& state : EnemyStates()) {
        BattleCharacter* candidate = state ? state->battleCharacter.get() : nullptr;
        if (!candidate || !Fightable(*state) || candidate == mainTarget) continue;
        // Skipping the enemies already picked is what makes repeated calls move outwards from the
        // target.
        if (std::find(alreadyAffected.begin(), alreadyAffected.end(), candidate) != alreadyAffected.end()) continue;
        float distance = engine::Vector3::Distance(from, candidate->transform().position());
        if (distance > ChainRadius) continue;
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace game
