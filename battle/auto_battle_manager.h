#pragma once
#include "battle/battle_multi_action_button_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CharacterBaseController;

// Automatic player actions and the multi-action button.
class AutoBattleManager : public engine::Component {
public:
    engine::Ref<CharacterBaseController> playerCharacterBaseController;
    BattleMultiActionButtonType currentType = BattleMultiActionButtonType::BaseAttack;

    void SetVariant(BattleMultiActionButtonType type) { currentType = type; }
    void LockBattleMultiActionButton() {}
    void UnlockBattleMultiActionButton() {}
};

}  // namespace game
