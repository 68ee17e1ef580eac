#pragma once
#include "battle/battle_multi_action_button_type.h"

#include <string>

namespace game {

// The icon the multi-action button shows for one of its variants.
struct BattleMultiActionButtonUiConfig {
    BattleMultiActionButtonType type = BattleMultiActionButtonType::BaseAttack;
    std::string iconSprite;
};

}  // namespace game
