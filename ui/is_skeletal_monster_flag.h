#pragma once
#include "engine/core/component.h"

namespace game {

// Marks a model animated by its skeletal animation rather than by a rig.
class IsSkeletalMonsterFlag : public engine::Component {};

}  // namespace game
