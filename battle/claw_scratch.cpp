#include "battle/claw_scratch.h"

#include "engine/core/game_object.h"

namespace game {

void ClawScratch::Enable() {
    if (!gameObject()->activeSelf()) {
        _Enable();
        return;
    }
    gameObject()->SetActive(false);
    // A delayed call survives the deactivation that a routine would not.
    Invoke([this] { _Enable(); }, RestartSeconds);
}

void ClawScratch::_Enable() { gameObject()->SetActive(true); }

}  // namespace game
