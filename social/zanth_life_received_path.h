#pragma once
#include "battle/node.h"
#include "engine/core/component.h"

#include <vector>

namespace game {

// Keeps the nodes of the path another player's avatar walks: its movement holds pointers into
// them until the next path replaces both.
class ZanthLifeReceivedPath : public engine::Component {
public:
    std::vector<Node> nodes;
};

}  // namespace game
