/*
 * Turns battle statuses into damage. A static-hit status builds a hit from its fixed amount and
 * element at each firing, while a counter attack halves a received hit in place and sends the
 * remainder the other way. Both end in DealDamageToTarget, called on the events manager of the
 * side that deals the damage.
 */
#include "battle/battle_statuses.h"

#include "battle/battle_character.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/generate_battle_hit.h"

#include <cstdint>

namespace game {

StaticHitBattleStatus::StaticHitBattleStatus(BattleStatusType type, int staticHit, std::string element,
                                             engine::Ref<BattleCharacter> instigator,
                                             engine::Ref<BattleCharacter> target, int stacks, int interval,
                                             std::optional<std::string> spellName)
    : BattleStatus(type, std::move(instigator), std::move(target), stacks, interval, std::move(spellName)),
      staticHit_(staticHit),
      element_(std::move(element)) {}

std::optional<BattleHit> StaticHitBattleStatus::GetBattleHit() {
    BattleCharacter* from = instigator.get();
    BattleCharacter* to = target.get();
    // Either side lacking its character or battle state means no hit, and ExecuteStatus then lets
    // the firing pass without damage.
    if (!from || !to || !from->battleState || !to->battleState) return std::nullopt;
    return GenerateBattleHit::CreateSimpleStaticBattleHit(staticHit_, element_, *from->battleState, *to->battleState);
}

void StaticHitBattleStatus::ExecuteStatus() {
    std::optional<BattleHit> hit = GetBattleHit();
    BattleCharacter* from = instigator.get();
    if (!hit || !from || !from->battleEventsManager) return;
    from->battleEventsManager->DealDamageToTarget(target.get(), *hit, true, false);
}

void CounterAttackStatus::ApplyCounterAttack(BattleCharacter* instigator, BattleCharacter* target, BattleHit& hit) {
    int64_t value = hit.value;
    // The removed half rounds down: 7 loses 350 / 100 = 3 and keeps 4, and 1 stays 1. The 64-bit
    // product cannot overflow.
    int64_t left = value - (value * 50) / 100;
    hit.value = left < 0 ? 0 : static_cast<int>(left);
    if (hit.value < 1 || !target || !target->battleEventsManager) return;
    target->battleEventsManager->DealDamageToTarget(instigator, hit, false, false);
}

}  // namespace game
