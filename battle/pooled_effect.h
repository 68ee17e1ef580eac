#pragma once
#include "engine/core/game_object.h"

#include <string>

namespace game {

class ObjectPool;

// A pool of effect objects under `parent`, named `name`, whose copies hide themselves back into
// it `hideSeconds` after each showing; `build` adds what a copy carries beyond that.
ObjectPool* CreateEffectPool(engine::GameObject* parent, const std::string& name, int hideSeconds,
                             engine::Prefab build = {});

}  // namespace game
