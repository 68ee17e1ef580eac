#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class SpellGridPreviewTile;

// One row of a spell's area pattern.
class SpellGridPreviewRow : public engine::Component {
public:
    std::vector<engine::Ref<SpellGridPreviewTile>> tiles;

    // Tile j shows code j of the row; the tiles past the row's end stay hidden, and codes past
    // the last tile are not shown.
    void SetInfo(const std::vector<int>& tileList);
    void HideAllTiles();
};

// A row object named `name` with `tileCount` tiles "tiles0" … .
engine::GameObject* SpellGridPreviewRowPrefab(engine::GameObject* parent, const std::string& name, int tileCount);

}  // namespace game
