#pragma once
#include "engine/core/component.h"

namespace game {

// Spell effects shown on the grid.
class BattleSpellEffectsManager : public engine::Component {};

}  // namespace game
