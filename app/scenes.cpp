#include "app/scenes.h"

#include "engine/core/engine.h"

namespace game {

void RegisterScenes(engine::Engine& engine) { (void)engine; }

}  // namespace game
