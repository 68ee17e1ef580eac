#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CharacterBaseController;

// Decides whether a target is within this character's reach.
class CharacterAttackController : public engine::Component {
public:
    engine::Ref<CharacterBaseController> characterBaseController;
    // Grid steps this character reaches.
    int attackDistance = 1;

    // The local player holding a wand or a distance weapon reaches 3 steps; others keep theirs.
    void SetAttackDistance();
};

}  // namespace game
