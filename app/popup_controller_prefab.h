#pragma once
#include "engine/core/game_object.h"

namespace game {

// The hub with every popup (hidden), each object named after its field. Build it after the
// screens it serves: a popup's dim background covers what comes before it.
engine::GameObject* PopupControllerPrefab(engine::GameObject* parent);

}  // namespace game
