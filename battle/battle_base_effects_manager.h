#pragma once
#include "engine/core/component.h"

namespace game {

// Hit effects over combatants.
class BattleBaseEffectsManager : public engine::Component {};

}  // namespace game
