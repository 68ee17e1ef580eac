#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class GridCell;

// One grid cell for path finding; the search fields are overwritten by every search.
class Node {
public:
    Node() = default;
    Node(int x_, int y_, engine::Vector3 worldPosition_, bool walkable_)
        : x(x_), y(y_), walkable(walkable_), worldPosition(worldPosition_) {}

    int x = 0;
    int y = 0;
    bool walkable = false;
    engine::Vector3 worldPosition;
    int gCost = 0;
    int hCost = 0;
    // Predecessor on the best path found.
    Node* parent = nullptr;
    engine::Ref<GridCell> gridCell;

    int fCost() const { return gCost + hCost; }
};

}  // namespace game
