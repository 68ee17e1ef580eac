#pragma once
#include "engine/core/component.h"

namespace game {

// Projectiles flying between combatants.
class BattleProjectileManager : public engine::Component {};

}  // namespace game
