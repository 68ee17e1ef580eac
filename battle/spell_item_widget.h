#pragma once
#include "engine/core/component.h"

namespace game {

// A spell's slot in lists of spells.
class SpellItemWidget : public engine::Component {};

}  // namespace game
