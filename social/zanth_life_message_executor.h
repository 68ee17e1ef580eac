#pragma once
#include "social/zanth_life_message.h"

namespace game {

// Applies the life map's incoming messages to the life-map scene; while the scene is not up
// every message is dropped. A payload that does not read as its record is dropped with a
// Warning: it comes from another client.
class ZanthLifeMessageExecutor {
public:
    // A live map manager exists.
    bool IsZanthLifeReady() const;
    // Another player arrived: its avatar is spawned.
    void ExecPlayerJoin(const ZanthLifeMessage& message);
    // Another player walks: its avatar follows the path, rebuilt on the local grid.
    void ExecMove(const ZanthLifeMessage& message);
    // The players already on the map, spawned in order; an entry that does not read is skipped.
    void ExecGetPlayers(const ZanthLifeMessage& message);
    // A player left: every avatar of that name is removed.
    void ExecPlayerLeave(const ZanthLifeMessage& message);
};

}  // namespace game
