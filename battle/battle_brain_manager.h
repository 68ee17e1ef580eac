#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "model/monster_data.h"

#include <cstdint>
#include <functional>

namespace game {

class BattleCharacter;

// A monster's turn once it has a target in reach: its attack list, then its defence list, each
// rolled and paced, then the end of the turn, a caller's follow-up or a step back. Companions,
// PvP enemies and party players fight through it too, as their states carry the same lists.
class BattleBrainManager : public engine::Component {
public:
    // Pacing divisor of the waits between attacks and defences.
    static constexpr float ManualPace = 2;
    static constexpr float IdlePace = 8;
    // The dodge a "speed" defence gives its monster.
    static constexpr int SpeedDodgeChance = 25;
    static constexpr int SpeedStacks = 20;
    static constexpr int SpeedInterval = 2000;

    engine::Ref<BattleCharacter> battleCharacter;
    bool isRunningOut = false;

    // Starts the attack routine; `callback` (when given) runs at its end instead of the turn
    // ending there.
    engine::RoutineHandle MonsterAttack(std::function<void()> callback);
    engine::RoutineHandle DoMonsterAttack(std::function<void()> callback) { return MonsterAttack(std::move(callback)); }
    // Rolls every summon of the monster's list.
    void TryToSummon();
    void DoMonsterSummon() { TryToSummon(); }
    // True when the defence was the "speed" status, which it then lays on the monster.
    bool TryToApplyMonsterBattleStatus(const MonsterDefense& defense);

private:
    engine::Routine MonsterAttackRoutine(std::function<void()> callback, uint64_t serial);
    // Whether the routine of turn `serial` may go on: its turn still runs and so does the battle.
    bool MayGoOn(uint64_t serial) const;
    void EndTurn(uint64_t serial) const;
    // The hit or status of one attack on the current target; true when it landed.
    bool MakeAttack(const game::MonsterAttack& attack, BattleCharacter* target);
    void MakeDefense(const MonsterDefense& defense);
};

}  // namespace game
