#pragma once
#include "battle/battle_multi_action_button_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleCharacter;
class CharacterBaseController;

// Automatic player actions and the multi-action button.
class AutoBattleManager : public engine::Component {
public:
    engine::Ref<CharacterBaseController> playerCharacterBaseController;
    BattleMultiActionButtonType currentType = BattleMultiActionButtonType::BaseAttack;

    void SetVariant(BattleMultiActionButtonType type) { currentType = type; }
    // The enemy the player's side acts against; none until automatic play chooses one.
    BattleCharacter* GetNearestTargetToPlayer() { return nullptr; }
    // The multi-action button takes taps again, or stops taking them.
    void UnlockBattleMultiActionButton() {}
    void LockBattleMultiActionButton() {}
};

}  // namespace game
