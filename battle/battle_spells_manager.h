#pragma once
#include "engine/core/component.h"

namespace game {

// The spells and runes the player casts in battle.
class BattleSpellsManager : public engine::Component {};

}  // namespace game
