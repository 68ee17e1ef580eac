#pragma once
#include "engine/core/component.h"

namespace game {

// The locations of the world to swipe between.
class SwipeWorld : public engine::Component {
};

}  // namespace game
