#pragma once

namespace game {

// What the battle's multi-action button offers.
enum class BattleMultiActionButtonType { BaseAttack = 0, Rune = 1, RunOut = 2 };

}  // namespace game
