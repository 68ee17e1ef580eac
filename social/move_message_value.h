#pragma once
#include "battle/node.h"
#include "battle/serializable_node.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace game {

// A walked path, as the party battle's move event and the idle-life map's move message carry it.
struct MoveMessageValue {
    std::optional<std::vector<SerializableNode>> path;

    MoveMessageValue() = default;
    // The nodes in order; a missing list leaves the path none.
    explicit MoveMessageValue(const std::vector<Node*>* nodes) {
        if (!nodes) return;
        path.emplace();
        for (const Node* node : *nodes) path->push_back(SerializableNode::FromNode(*node));
    }
};
BOOST_DESCRIBE_STRUCT(MoveMessageValue, (), (path))

}  // namespace game
