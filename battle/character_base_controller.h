#pragma once
#include "battle/battle_character.h"
#include "battle/battle_state.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>

namespace game {

class BaseCharacterAvatar;
class CharacterAnimator;
class CharacterAttackController;
class CharacterMovement;
class CharacterUiController;
class EnemyAi;

// The hub that ties one character object's parts together (player, enemy, companion, party member).
class CharacterBaseController : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;
    // Set when the character is bound to its state at set-up.
    std::shared_ptr<BattleState> battleState;
    engine::Ref<CharacterMovement> characterMovement;
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<CharacterAnimator> characterAnimator;
    // Present on enemy-side characters.
    engine::Ref<EnemyAi> enemyAi;
    engine::Ref<CharacterUiController> characterUiController;
    engine::Ref<CharacterAttackController> characterAttackController;
};

}  // namespace game
