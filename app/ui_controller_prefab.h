#pragma once
#include "engine/core/game_object.h"

namespace game {

// The main interface's registry with every panel (hidden), both bars (hidden until
// ShowPlayerUi), the registry's two popups, the level-up popup, the tutorial manager and the
// swipe world, each object named after its field.
engine::GameObject* UiControllerPrefab(engine::GameObject* parent);

}  // namespace game
