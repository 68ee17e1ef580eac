/*
 * Keeps the timing of a status and decides whether its target ignores it. The manager calls
 * ProcessStatus on its passes; once the interval is over, that runs ExecuteStatus of the concrete
 * kind and reports the firing. Creation starts the clock, so the first firing comes a full
 * interval later.
 */
#include "battle/battle_status.h"

#include "battle/battle_character.h"
#include "battle/battle_state.h"
#include "engine/core/time.h"

#include <algorithm>
#include <utility>

namespace game {

BattleStatus::BattleStatus(BattleStatusType type, engine::Ref<BattleCharacter> instigator,
                           engine::Ref<BattleCharacter> target, int stacks, int interval,
                           std::optional<std::string> spellName)
    : type(type),
      instigator(std::move(instigator)),
      target(std::move(target)),
      stacks(stacks),
      interval(interval),
      spellName(std::move(spellName)),
      lastProcessedTime(engine::Time::time()) {}

bool BattleStatus::ProcessStatus() {
    double now = engine::Time::time();
    // Engine time is in seconds and the interval in milliseconds: 1.5 s gives 1500, too early for
    // an interval of 2000.
    double elapsedMs = (now - lastProcessedTime) * 1000.0;
    if (elapsedMs < static_cast<double>(interval)) return false;
    // Counts on from the actual firing, not from when it was due. A status of 2000 ms that fires
    // at 2.3 s is next due at 4.3 s, and missed intervals are not made up.
    lastProcessedTime = now;
    ExecuteStatus();
    return true;
}

bool BattleStatus::IsTargetImmune() const {
    BattleCharacter* character = target.get();
    // A target that is gone or has no state counts as not immune.
    if (!character || !character->battleState || !character->battleState->isMonster) return false;
    const char* word = nullptr;
    switch (type) {
        case BattleStatusType::Poison: word = "earth"; break;
        case BattleStatusType::Fire: word = "fire"; break;
        case BattleStatusType::Energy: word = "energy"; break;
        case BattleStatusType::Paralyze: word = "paralyze"; break;
        default: return false;
    }
    const auto& immunities = character->battleState->immunities;
    return std::find(immunities.begin(), immunities.end(), word) != immunities.end();
}

}  // namespace game
