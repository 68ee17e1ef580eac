#pragma once
#include "engine/core/component.h"

namespace game {

// The expedition view of one location: its stage points.
class ExpeditionSwipeWorldController : public engine::Component {
};

}  // namespace game
