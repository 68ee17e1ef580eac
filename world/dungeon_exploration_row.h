#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace game {

class DungeonExplorationTile;

// One row of the exploration board. Rows may differ in length.
class DungeonExplorationRow : public engine::Component {
public:
    std::vector<engine::Ref<DungeonExplorationTile>> tiles;

    const std::vector<engine::Ref<DungeonExplorationTile>>& Tiles() const { return tiles; }
};

}  // namespace game
