#pragma once
// Whether the monster brain plays a monster's attack and defence lists. Until it does, a monster's
// attack hurts nobody and never ends its turn (the watchdog does), so the runs that need monsters
// to fight skip themselves; they run as soon as the brain has its defence step.
#include "battle/battle_brain_manager.h"
#include "model/monster_data.h"

namespace testsupport {

template <class Brain>
constexpr bool kBrainPlaysLists = requires(Brain& brain, const game::MonsterDefense& defense) {
    brain.TryToApplyMonsterBattleStatus(defense);
};

inline constexpr bool kMonsterBrainPlaysAttacks = kBrainPlaysLists<game::BattleBrainManager>;
inline constexpr const char* kMonsterBrainMissing =
    "the monster brain does not play attacks yet: a monster's attack hurts nobody and leaves its turn to the "
    "watchdog";

}  // namespace testsupport
