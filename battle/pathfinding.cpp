/*
 * Finds the cheapest walk between two world positions on the battle grid with A*. FindEnds turns
 * the positions into nodes and resets the start's costs; the search then takes the open node with
 * the least fCost, writes better costs and parents into its neighbours, and RetracePath reads the
 * parents back once the target is taken. FindPath keeps its open nodes in a heap,
 * FindPathByLinearScan in a plain list. A change to costs, tie-breaking or neighbour checks in one
 * must be made in the other too, or their paths can differ.
 */
#include "battle/pathfinding.h"

#include "battle/grid_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace game {

namespace {

// Where the search starts from: both nodes, or none when either lies outside the grid.
struct Ends {
    Node* start = nullptr;
    Node* target = nullptr;
};

Ends FindEnds(GridManager& grid, engine::Vector3 startPos, engine::Vector3 targetPos) {
    Node* target = grid.GetNodeFromWorldPosition(targetPos);
    Node* start = grid.GetNodeFromWorldPosition(startPos);
    if (!target || !start) return {};
    // The start keeps nothing of an earlier search, so the costs this search leaves on its nodes
    // (and that move messages carry) are its own.
    start->gCost = 0;
    start->hCost = Pathfinding::GetDistance(*start, *target);
    return {start, target};
}

// Unique while x is below the width and y below the height: with a height of 10, node (2, 3) gets
// 23. The heap's tables and the closed list share this numbering.
int IndexOf(const GridManager& grid, const Node& node) { return node.x * grid.height + node.y; }

// A binary heap of open nodes ordered by fCost, then by when each first entered the open list:
// the node a scan of the open list in insertion order would pick comes out first.
class OpenHeap {
public:
    explicit OpenHeap(size_t cells) : position_(cells, kAbsent), order_(cells, 0) {}

    bool empty() const { return heap_.empty(); }
    bool Contains(int index) const { return position_[index] != kAbsent; }

    // The order number is given at the push and survives Decreased, so a node that becomes cheaper
    // keeps its seniority among equals.
    void Push(Node* node, int index) {
        order_[index] = next_++;
        position_[index] = heap_.size();
        heap_.push_back({node, index});
        SiftUp(heap_.size() - 1);
    }
    // The node's fCost went down.
    void Decreased(int index) { SiftUp(position_[index]); }

    // Must not be called on an empty heap. If the entry taken was the only one, nothing is moved
    // to the root and its position stays kAbsent.
    Node* Pop() {
        Entry top = heap_.front();
        position_[top.index] = kAbsent;
        Entry last = heap_.back();
        heap_.pop_back();
        if (!heap_.empty()) {
            heap_[0] = last;
            position_[last.index] = 0;
            SiftDown(0);
        }
        return top.node;
    }

private:
    static constexpr size_t kAbsent = SIZE_MAX;
    struct Entry {
        Node* node;
        int index;
    };

    // With equal fCost the older entry wins: a 40 that entered as number 2 comes out before a 40
    // that entered as number 5.
    bool Before(const Entry& a, const Entry& b) const {
        int fa = a.node->fCost();
        int fb = b.node->fCost();
        return fa != fb ? fa < fb : order_[a.index] < order_[b.index];
    }
    // An entry's slot and its position_ change together, or Decreased would sift from the wrong
    // slot.
    void Place(size_t at, const Entry& entry) {
        heap_[at] = entry;
        position_[entry.index] = at;
    }
    // Parents are moved down into the gap and the entry is written once at the end. From slot 4 it
    // is compared with slot 1, then with slot 0.
    void SiftUp(size_t at) {
        Entry entry = heap_[at];
        while (at > 0) {
            size_t parent = (at - 1) / 2;
            if (!Before(entry, heap_[parent])) break;
            Place(at, heap_[parent]);
            at = parent;
        }
        Place(at, entry);
    }
    void SiftDown(size_t at) {
        Entry entry = heap_[at];
        for (;;) {
            size_t child = 2 * at + 1;
            if (child >= heap_.size()) break;
            if (child + 1 < heap_.size() && Before(heap_[child + 1], heap_[child])) ++child;
            if (!Before(heap_[child], entry)) break;
            Place(at, heap_[child]);
            at = child;
        }
        Place(at, entry);
    }

    std::vector<Entry> heap_;
    std::vector<size_t> position_;
    std::vector<uint64_t> order_;
    uint64_t next_ = 0;
};

}  // namespace

// If both positions fall in the same cell, the first pop returns an empty path before a
// walkability check. The start cell itself is not checked, but the target is, as a neighbour.
std::optional<std::vector<Node*>> Pathfinding::FindPath(engine::Vector3 startPos, engine::Vector3 targetPos) {
    GridManager* grid = gridManager.get();
    if (!grid) return std::nullopt;
    auto [start, target] = FindEnds(*grid, startPos, targetPos);
    if (!start) return std::nullopt;

    size_t cells = static_cast<size_t>(grid->width) * static_cast<size_t>(grid->height);
    OpenHeap open(cells);
    std::vector<char> closed(cells, 0);
    open.Push(start, IndexOf(*grid, *start));
    while (!open.empty()) {
        Node* current = open.Pop();
        closed[IndexOf(*grid, *current)] = 1;
        if (current == target) return RetracePath(start, target);
        for (Node* neighbour : grid->GetNeighbors(*current)) {
            int index = IndexOf(*grid, *neighbour);
            // Closed nodes can stay closed: between neighbours GetDistance falls by no more than
            // the step costs, so a node's first pop already has its cheapest gCost.
            if (!grid->IsGridCellWalkable(neighbour) || closed[index]) continue;
            int cost = current->gCost + GetDistance(*current, *neighbour);
            bool inOpen = open.Contains(index);
            // gCost may be left over from an earlier search, so a node outside the open list takes
            // the new cost regardless: a leftover 10 does not block a new 24.
            if (cost < neighbour->gCost || !inOpen) {
                neighbour->gCost = cost;
                neighbour->hCost = GetDistance(*neighbour, *target);
                neighbour->parent = current;
                if (inOpen) open.Decreased(index);
                else open.Push(neighbour, index);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Node*>> Pathfinding::FindPathByLinearScan(engine::Vector3 startPos,
                                                                    engine::Vector3 targetPos) {
    GridManager* grid = gridManager.get();
    if (!grid) return std::nullopt;
    auto [start, target] = FindEnds(*grid, startPos, targetPos);
    if (!start) return std::nullopt;

    std::vector<Node*> open{start};
    std::vector<Node*> closed;
    auto contains = [](const std::vector<Node*>& nodes, Node* node) {
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    };
    while (!open.empty()) {
        Node* current = GetNodeWithLowestFCost(open);
        open.erase(std::find(open.begin(), open.end(), current));
        closed.push_back(current);
        if (current == target) return RetracePath(start, target);
        for (Node* neighbour : grid->GetNeighbors(*current)) {
            if (!grid->IsGridCellWalkable(neighbour) || contains(closed, neighbour)) continue;
            int cost = current->gCost + GetDistance(*current, *neighbour);
            bool inOpen = contains(open, neighbour);
            if (cost < neighbour->gCost || !inOpen) {
                neighbour->gCost = cost;
                neighbour->hCost = GetDistance(*neighbour, *target);
                neighbour->parent = current;
                if (!inOpen) open.push_back(neighbour);
            }
        }
    }
    return std::nullopt;
}

// The strict comparison keeps the earliest of equals, which the heap reproduces with its order
// numbers. An empty list gives null.
Node* Pathfinding::GetNodeWithLowestFCost(const std::vector<Node*>& nodes) {
    Node* lowest = nullptr;
    for (Node* node : nodes)
        if (!lowest || node->fCost() < lowest->fCost()) lowest = node;
    return lowest;
}

std::vector<Node*> Pathfinding::RetracePath(Node* startNode, Node* endNode) {
    std::vector<Node*> path;
    // Stops at the start without following its parent, which may stem from an earlier search.
    for (Node* current = endNode; current && current != startNode; current = current->parent) path.push_back(current);
    std::reverse(path.begin(), path.end());
    return path;
}

int Pathfinding::GetDistance(const Node& nodeA, const Node& nodeB) {
    int dx = std::abs(nodeA.x - nodeB.x);
    int dy = std::abs(nodeA.y - nodeB.y);
    // The shorter axis is covered diagonally and the rest straight: dx = 3 and dy = 1 cost 14 + 20
    // = 34.
    return dx > dy ? 14 * dy + 10 * (dx - dy) : 14 * dx + 10 * (dy - dx);
}

}  // namespace game
