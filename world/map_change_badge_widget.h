#pragma once
#include "engine/core/component.h"

namespace game {

// The top bar's badge announcing a change of location.
class MapChangeBadgeWidget : public engine::Component {
};

}  // namespace game
