#pragma once
#include "engine/core/component.h"

namespace game {

// Idle (automatic) play of a battle.
class IdleBattleManager : public engine::Component {
public:
    // The battle is played automatically: no move range is shown, waits are shorter.
    bool isIdleBattle = false;
    bool isInitialized = false;
    // Face-off: approach and step aside only on the four orthogonal cells of the target.
    bool useFaceToEnemy = false;

    void Initialize() { isInitialized = true; }
    void TryToUseBattleBar() {}
    void InvokeMultiActionButtonTap() {}
    void TryToUseManaPotionFromBattleBar() {}
};

}  // namespace game
