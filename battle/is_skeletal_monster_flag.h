#pragma once
#include "engine/core/component.h"

namespace game {

// Marks a model played by the skeletal-animation runtime.
class IsSkeletalMonsterFlag : public engine::Component {};

}  // namespace game
