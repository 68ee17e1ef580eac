#pragma once
#include "engine/core/game_object.h"

#include <memory>

namespace engine {
struct SpriteCollection;
}

namespace game {

// An avatar of the idle-life map, inactive until spawned: the hub with its movement (on the
// life-map loop), animator and overhead name, bar and hit labels, and a figure dressed by its
// avatar wearing `collection`.
engine::GameObject* ZanthLifeCharacterPrefab(engine::GameObject* parent,
                                             std::shared_ptr<const engine::SpriteCollection> collection);

}  // namespace game
