#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace game {

// Other players' camps on the locations of the world.
class PvpWorldManager : public engine::Component, public engine::NewestInstanceWins<PvpWorldManager> {
public:
    // Asks for the players camping on that location and draws their camps.
    virtual void TryToGetPvpPlayersOnLocation(int locationIndex) { (void)locationIndex; }

protected:
    void OnAwake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

}  // namespace game
