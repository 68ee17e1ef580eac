#pragma once
#include "battle/grid_cell.h"
#include "battle/node.h"
#include "engine/core/math.h"

#include <boost/describe/class.hpp>

namespace game {

// The message form of a grid node inside a walked path: no parent, no cell.
struct SerializableNode {
    int x = 0;
    int y = 0;
    bool walkable = false;
    engine::Vector3 worldPosition;
    int gCost = 0;
    int hCost = 0;

    static SerializableNode FromNode(const Node& node) {
        return {node.x, node.y, node.walkable, node.worldPosition, node.gCost, node.hCost};
    }
    // A grid node with these values, attached to the given cell.
    Node ToNode(GridCell* cell) const {
        Node node(x, y, worldPosition, walkable);
        node.gCost = gCost;
        node.hCost = hCost;
        node.gridCell = cell;
        return node;
    }
};
BOOST_DESCRIBE_STRUCT(SerializableNode, (), (x, y, walkable, worldPosition, gCost, hCost))

}  // namespace game
