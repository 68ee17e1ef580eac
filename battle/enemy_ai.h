#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CharacterBaseController;

// The turn decision of a computer-run combatant.
class EnemyAi : public engine::Component {
public:
    engine::Ref<CharacterBaseController> characterBaseController;
    // Whom this combatant fights.
    engine::Ref<CharacterBaseController> target;

    // Without a decision of its own the combatant passes its turn after a short pause.
    static constexpr float PassSeconds = 0.5f;

    void OnTurnBegin();
    // The end of a walk this combatant started.
    void OnMovementDone() {}
    void TryToRunOut() {}
};

}  // namespace game
