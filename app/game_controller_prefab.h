#pragma once
#include "engine/core/game_object.h"

namespace game {

// The start-up object with its content download, databases, translation, UI sound, scene
// transition, tickers and battle loader. The loader view is the scene's, wired by its builder.
engine::GameObject* GameControllerPrefab(engine::GameObject* parent);

}  // namespace game
