#pragma once
#include "social/zanth_life_message.h"

namespace game {

// Applies the life map's incoming messages to the life-map scene. The scene does not exist yet,
// so the map is never ready and every message is dropped.
class ZanthLifeMessageExecutor {
public:
    bool IsZanthLifeReady() const { return false; }
    void ExecPlayerJoin(const ZanthLifeMessage&) {}
    void ExecMove(const ZanthLifeMessage&) {}
    void ExecGetPlayers(const ZanthLifeMessage&) {}
    void ExecPlayerLeave(const ZanthLifeMessage&) {}
};

}  // namespace game
