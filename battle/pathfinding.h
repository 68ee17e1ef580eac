#pragma once
#include "battle/node.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <optional>
#include <vector>

namespace game {

class GridManager;

// A* over the eight-neighbourhood of the battle grid. The search writes its working values
// (gCost, hCost, parent) into the grid's nodes; they stay there and travel in move messages.
class Pathfinding : public engine::Component {
public:
    engine::Ref<GridManager> gridManager;

    // The cells from the start's (excluded) to the target's (included) in walking order; empty for
    // the same cell; none when the target is outside the grid, blocked, occupied or unreachable.
    std::optional<std::vector<Node*>> FindPath(engine::Vector3 startPos, engine::Vector3 targetPos);
    // The same search over a plain open list scanned in insertion order. FindPath chooses exactly
    // as this does (lowest f, then the earliest to enter the open list), only faster.
    std::optional<std::vector<Node*>> FindPathByLinearScan(engine::Vector3 startPos, engine::Vector3 targetPos);

    // The first node of the list with the least fCost.
    static Node* GetNodeWithLowestFCost(const std::vector<Node*>& nodes);
    // Follows the parents from the end back to the start (excluded), in walking order.
    static std::vector<Node*> RetracePath(Node* startNode, Node* endNode);
    // Path cost: 14 a diagonal step, 10 a straight one.
    static int GetDistance(const Node& nodeA, const Node& nodeB);
};

}  // namespace game
