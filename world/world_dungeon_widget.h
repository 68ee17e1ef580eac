#pragma once
#include "engine/core/component.h"

namespace game {

// The world dungeon's entrance on a location screen.
class WorldDungeonWidget : public engine::Component {
};

}  // namespace game
