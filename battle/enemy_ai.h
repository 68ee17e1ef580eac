#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string>

namespace game {

class BattleCharacter;
class CharacterBaseController;

// The turn decision of a computer-run combatant (monster, summon, PvP enemy, AI companion, a
// party battle's monster): it picks a target, then attacks, steps aside, approaches or summons,
// and leaves the end of the turn to the monster brain or ends it itself when it cannot act.
class EnemyAi : public engine::Component {
public:
    // A summoner keeps at most this many living summons.
    static constexpr int MaxActiveSummons = 2;
    // An approach advances at most this many cells along the path.
    static constexpr int MaxStepsPerMove = 2;
    // How far a retreat may go (Manhattan distance).
    static constexpr int RunOutDistance = 2;

    engine::Ref<CharacterBaseController> characterBaseController;
    // Whom this combatant fights: the player at spawn, chosen again at every turn start.
    engine::Ref<CharacterBaseController> target;

    // Runs one turn of this combatant. A failure is reported and ends the turn; it goes no
    // further, since ending the turn has already started the next combatant's.
    void OnTurnBegin();
    // The end of a walk this combatant started: it attacks (the brain decides what reaches).
    void OnMovementDone();
    void SetTarget(CharacterBaseController* newTarget) { target = newTarget; }
    // Companions take the enemy nearest to the player; others the nearest of the player and the
    // living companions, or keep their target when there is none.
    void TryToSetDefaultTarget();
    // The player, unless a living companion stands as near or nearer (straight-line distance).
    BattleCharacter* GetNearestTarget() const;
    // Approaches the target by at most two cells, or ends the turn when it cannot.
    void MoveToTarget();
    // Steps back from the players after a ranged attack; when no step can start, the retreat is
    // over and the turn ends at once.
    void TryToRunOut();

private:
    void TakeTurn();
    void TryToSummon();
    void ReportFailure(const std::string& failure);
    // Ends the turn this combatant began, if it is still running.
    void EndTurn();
    // Whether the turn this combatant began is still the running one: what follows a walk or an
    // attack acts only then.
    bool IsOwnTurn() const;
    void StopRunningOut();

    uint64_t turnSerial_ = 0;
};

}  // namespace game
