#pragma once
#include "engine/core/game_object.h"

namespace game {

class BattleUiController;

// The battle HUD under the battle controller's object `parent`, wired into `ui`: the HP and
// mana bars, the weapon and ammunition slots (hidden until the battle shows them), the idle
// panel, the party's turn badge and second turn display, the player's status icons, the
// buttons `HandleRunAway`, `HandleOpenChat` and `HandleRotate`, and last, over everything,
// the start overlay. The battle bar is built beside it.
void BattleHudPrefab(engine::GameObject* parent, BattleUiController* ui);

}  // namespace game
