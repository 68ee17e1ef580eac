#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <cstdint>
#include <functional>

namespace game {

class CharacterBaseController;

// Decides whether a target is within this character's reach, and runs the player's attack with
// its pause and after-attack window.
class CharacterAttackController : public engine::Component {
public:
    engine::Ref<CharacterBaseController> characterBaseController;
    // Grid steps this character reaches.
    int attackDistance = 1;

    // The local player holding a wand or a distance weapon reaches 3 steps; others keep theirs.
    void SetAttackDistance();
    // Grid steps (the larger of the two axes) between this character's cell and the position's.
    int GetDistanceToTarget(engine::Vector3 position) const;
    // Within `forcedDistance` steps when it is above 0, else within `attackDistance`.
    bool IsValidDistanceToAttack(engine::Vector3 position, int forcedDistance) const;
    // The largest `range` among the state's monster attacks; 0 without any.
    int GetHighestAttackRangeFromAttacks() const;
    // The player's weapon attack; out of reach the turn ends instead.
    void TryToPlayerAttack(CharacterBaseController* target);
    // A monster's attack on `target`: the brain plays it, then runs `callback` or ends the turn.
    // In a party battle only the peer whose turn the room names plays it. No target ends the
    // enemy turn.
    void TryToMonsterAttack(CharacterBaseController* target, std::function<void()> callback);
    // About one time in four, steps to a free cell around the current target before `callback`;
    // otherwise `callback` at once.
    void TryToRoam(std::function<void()> callback);
    // Ends the player's turn for the player's character, else the enemy turn.
    void EndTurnAfterAttackWithDelay();
    void LockGridAndUiAfterAutoAttackThenEndTurn();

private:
    bool IsWalking() const;
    void MonsterAttackNow(CharacterBaseController* target, std::function<void()> callback, uint64_t serial);
    engine::Routine OnAfterPlayerAttack(uint64_t serial);
};

}  // namespace game
